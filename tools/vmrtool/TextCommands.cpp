// vmrtool dump and diff: codeplug files as text.
#include "vmrtool/Tool.h"

#include "app/FileWriter.h"
#include "image/CodeplugFile.h"
#include "image/layout/Text.h"

#include <iostream>
#include <memory>

namespace vmrtool {

namespace {

// A codeplug file as it is on disk: the tone table is not restored, so that a
// diff shows what the file holds.
bool ReadAsIs(const std::string& path, vmr::RadioImage& image, vmr::ToneStandardTable& tones,
              int& exitCode) {
    return LoadCodeplug(path, image, tones, exitCode, false);
}

} // namespace

void RegisterTextCommands(CLI::App& app, int& exitCode) {
    {
        auto* cmd = app.add_subcommand("dump", "Print every field of a codeplug by name");
        auto in = std::make_shared<std::string>();
        cmd->add_option("input", *in, "Codeplug file to read")->required();
        cmd->callback([in, &exitCode] {
            auto cp = std::make_unique<Codeplug>();
            if (!ReadAsIs(*in, cp->image, cp->tones, exitCode)) return;
            for (const std::string& line : vmr::layout::DumpLines(cp->image, cp->tones))
                std::cout << line << "\n";
            exitCode = kOk;
        });
    }
    {
        auto* cmd = app.add_subcommand(
            "diff",
            "Print the fields in which two codeplugs differ (exit 0 identical, 1 different)");
        auto a = std::make_shared<std::string>();
        auto b = std::make_shared<std::string>();
        cmd->add_option("first", *a, "Codeplug file to compare")->required();
        cmd->add_option("second", *b, "Codeplug file to compare with")->required();
        cmd->callback([a, b, &exitCode] {
            auto ca = std::make_unique<Codeplug>();
            auto cb = std::make_unique<Codeplug>();
            if (!ReadAsIs(*a, ca->image, ca->tones, exitCode)) return;
            if (!ReadAsIs(*b, cb->image, cb->tones, exitCode)) return;
            const std::vector<std::string> lines =
                vmr::layout::DiffLines(ca->image, ca->tones, cb->image, cb->tones);
            if (lines.empty()) {
                std::cout << "The codeplugs are identical.\n";
                exitCode = kOk;
                return;
            }
            for (const std::string& line : lines) std::cout << line << "\n";
            exitCode = kDifferent;
        });
    }
}

} // namespace vmrtool
