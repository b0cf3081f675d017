// vmrtool export and import: the channels of a bank as a CSV channel list.
#include "vmrtool/Tool.h"

#include "app/FileWriter.h"
#include "codeplug/ChannelCsv.h"
#include "image/BandTable.h"
#include "image/CodeplugFile.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

namespace vmrtool {

namespace {

// --bank A|B; on anything else says why and sets exitCode.
bool BankOf(const std::string& text, vmr::Bank& bank, int& exitCode) {
    // ParseBank gives an empty result for any text other than a bank name, and the caller gets
    // false with kUsage already set.
    const auto b = vmr::ParseBank(text);
    if (!b) {
        Complain("--bank takes A or B, not \"" + text + "\"");
        exitCode = kUsage;
        return false;
    }
    bank = *b;
    return true;
}

// Reads the whole CSV list into text. The path is vetted by CheckInputPath before opening, and the
// file is read in binary so its bytes reach the parser unchanged. A failed check or open gives
// kNoInput; a stream error during the read gives kIoErr.
bool ReadText(const std::string& path, std::string& text, int& exitCode) {
    if (const vmr::FileResult kind = vmr::CheckInputPath(path); !kind.ok) {
        Complain(kind.error);
        exitCode = kNoInput;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Complain("cannot open " + path);
        exitCode = kNoInput;
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        Complain("cannot read " + path);
        exitCode = kIoErr;
        return false;
    }
    text = s.str();
    return true;
}

} // namespace

// Option values live in shared_ptr storage captured by each callback, so they outlive this
// function. exitCode is captured by reference, so the caller's int must outlive parsing.
void RegisterCsvCommands(CLI::App& app, int& exitCode) {
    {
        auto* cmd = app.add_subcommand("export", "Write the channels of a bank as a CSV list");
        auto in = std::make_shared<std::string>();
        auto out = std::make_shared<std::string>();
        // Used as given when --bank is absent, so export and import default to bank A.
        auto bank = std::make_shared<std::string>("A");
        cmd->add_option("input", *in, "Codeplug file to read")->required();
        cmd->add_option("-o,--output", *out, "CSV file to write (standard output without it)");
        cmd->add_option("--bank", *bank, "Bank A or B (A by default)");
        cmd->callback([in, out, bank, &exitCode] {
            vmr::Bank b{};
            if (!BankOf(*bank, b, exitCode)) return;
            auto cp = std::make_unique<Codeplug>();
            if (!LoadCodeplug(*in, cp->image, cp->tones, exitCode)) return;
            const std::string text = vmr::ExportChannelsCsv(cp->image, b);
            // Without -o the list goes to standard output, and the exit status follows the
            // stream's state after the flush.
            if (out->empty()) {
                std::cout << text << std::flush;
                exitCode = std::cout ? kOk : kIoErr;
                return;
            }
            if (!CheckOutput(*out, exitCode)) return;
            // The whole text is written in one atomic replacement, so an existing file is never
            // left half written.
            const vmr::FileResult r = vmr::WriteFileAtomically(
                std::filesystem::path(*out), std::vector<std::uint8_t>(text.begin(), text.end()));
            if (!r.ok) {
                Complain(r.error);
                exitCode = kCantCreate;
                return;
            }
            exitCode = kOk;
        });
    }
    {
        auto* cmd = app.add_subcommand(
            "import",
            "Store a CSV channel list into a bank and write the result to a new codeplug");
        auto in = std::make_shared<std::string>();
        auto list = std::make_shared<std::string>();
        auto out = std::make_shared<std::string>();
        auto bank = std::make_shared<std::string>("A");
        auto keepGoing = std::make_shared<bool>(false);
        cmd->add_option("input", *in, "Codeplug file to read")->required();
        cmd->add_option("list", *list, "CSV channel list to import")->required();
        cmd->add_option("-o,--output", *out, "Codeplug file to write")->required();
        cmd->add_option("--bank", *bank, "Bank A or B (A by default)");
        cmd->add_flag("--keep-going", *keepGoing,
                      "Import the good rows even when some are refused");
        cmd->callback([in, list, out, bank, keepGoing, &exitCode] {
            vmr::Bank b{};
            if (!BankOf(*bank, b, exitCode)) return;
            auto cp = std::make_unique<Codeplug>();
            if (!LoadCodeplug(*in, cp->image, cp->tones, exitCode)) return;
            std::string text;
            if (!ReadText(*list, text, exitCode)) return;
            // Checked before any planning, so an unusable output path fails before any row
            // messages are printed.
            if (!CheckOutput(*out, exitCode)) return;

            // The band limits as the program has them with the codeplug open.
            vmr::BandLimitCache cache = vmr::BandLimitCache::StartUp();
            // PlanChannelImport and ApplyChannelImport judge rows against this cache, so it is
            // filled from the loaded image first.
            vmr::RefreshBandLimits(cache, cp->image);
            vmr::RecomputeBandEnables(cache, cp->image);
            const vmr::CsvImportPlan plan = vmr::PlanChannelImport(cp->image, cache, b, text);
            for (const vmr::CsvRefusal& r : plan.refused)
                Complain(*list + " line " + std::to_string(r.line) + ": " + r.reason);
            for (const vmr::CsvNote& n : plan.notes)
                std::cerr << "note: "
                          << (n.line == 0 ? std::string() : "line " + std::to_string(n.line) + ": ")
                          << n.text << "\n";
            // With refusals, the import proceeds only under --keep-going and only if some row
            // survived. For example, 3 refused and 5 good rows with --keep-going imports 5;
            // without the flag, or with 0 good rows, nothing is written and the status is
            // kDataErr. With no refusals it proceeds even with zero records.
            if (!plan.refused.empty() && (!*keepGoing || plan.records.empty())) {
                Complain(std::to_string(plan.refused.size()) + " row(s) refused; nothing written" +
                         (*keepGoing ? "" : " (--keep-going imports the good rows)"));
                exitCode = kDataErr;
                return;
            }
            // Only the in-memory image changes. It is saved to the separate output path, so the
            // input codeplug is left as it was.
            vmr::ApplyChannelImport(cp->image, cache, b, plan);
            if (!SaveCodeplug(*out, cp->image, cp->tones, exitCode)) return;
            // The summary goes to standard output, while refusals and notes went to the error
            // stream.
            std::cout << plan.records.size() << " channel(s) imported into bank "
                      << (b == vmr::Bank::A ? "A" : "B") << ", " << plan.refused.size()
                      << " row(s) refused.\n";
            exitCode = kOk;
        });
    }
}

} // namespace vmrtool
