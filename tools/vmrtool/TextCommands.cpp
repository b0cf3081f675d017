// vmrtool dump, diff and load: codeplug files as text, and texts back into
// codeplug files.
#include "vmrtool/Tool.h"

#include "app/FileWriter.h"
#include "image/CodeplugFile.h"
#include "image/layout/Text.h"
#include "text/CodeplugText.h"

#include <iostream>
#include <memory>

namespace vmrtool {

namespace {

// A text is refused above this size: a whole codeplug's text is about 100 KB.
constexpr std::size_t kMaxTextSize = 64u << 20;

// A codeplug file as it is on disk: the tone table is not restored, so that a
// diff shows what the file holds.
bool ReadAsIs(const std::string& path, vmr::RadioImage& image, vmr::ToneStandardTable& tones,
              int& exitCode) {
    // Passing false keeps the five-tone standard table as the file stores it instead of restoring
    // it, so dump, diff, load --base and set all work on the file's own bytes.
    return LoadCodeplug(path, image, tones, exitCode, false);
}

// Reads the whole file into text as raw bytes, with no encoding check. A path refused before
// opening sets kNoInput (66), and so does a file that cannot be opened. Any other failure from
// ReadWholeFile, under the kMaxTextSize limit, sets kDataErr (65).
bool ReadText(const std::string& path, std::string& text, int& exitCode) {
    if (const vmr::FileResult kind = vmr::CheckInputPath(path); !kind.ok) {
        Complain(kind.error);
        exitCode = kNoInput;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    const vmr::FileResult r = vmr::ReadWholeFile(path, bytes, kMaxTextSize);
    if (!r.ok) {
        Complain(r.error);
        exitCode = r.code == vmr::FileError::Open ? kNoInput : kDataErr;
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// Reads a codeplug text over the codeplug in image and tones; says what is wrong
// with it, line by line, and sets exitCode on failure.
bool LoadText(const std::string& path, const std::string& text, vmr::RadioImage& image,
              vmr::ToneStandardTable& tones, int& exitCode,
              vmr::text::LoadResult* outcome = nullptr) {
    const vmr::text::LoadResult r = vmr::text::LoadCodeplugText(text, image, tones);
    // Every problem is printed with the path in front, whether or not the load as a whole
    // succeeds. The full result is copied to outcome before the verdict, so the load command can
    // report what changed.
    for (const vmr::text::Problem& p : r.problems) Complain(path + " " + vmr::text::ProblemText(p));
    if (outcome) *outcome = r;
    if (r.Ok()) return true;
    exitCode = kDataErr;
    return false;
}

// A codeplug file or a codeplug text (read over the default codeplug), as the
// file holds it.
bool ReadEither(const std::string& path, Codeplug& cp, int& exitCode) {
    std::string text;
    // The whole file is first read as text, under the text size limit. Only when it is not a
    // codeplug text is it read again as a codeplug file. A text is loaded over the default
    // codeplug, so the fields it leaves out compare as their default values.
    if (!ReadText(path, text, exitCode)) return false;
    if (!vmr::text::IsCodeplugText(text)) return ReadAsIs(path, cp.image, cp.tones, exitCode);
    if (!LoadDefaultCodeplug(cp.image, cp.tones, exitCode)) return false;
    return LoadText(path, text, cp.image, cp.tones, exitCode);
}

} // namespace

void RegisterTextCommands(CLI::App& app, int& exitCode) {
    {
        auto* cmd = app.add_subcommand("dump", "Print every field of a codeplug by name");
        // The option values sit in shared strings captured by the callback, because CLI11 fills
        // them while parsing and runs the callback afterwards, once this function has returned.
        auto in = std::make_shared<std::string>();
        auto format = std::make_shared<std::string>("lines");
        cmd->add_option("input", *in, "Codeplug file to read")->required();
        cmd->add_option("--format", *format,
                        "lines: one line per field or channel; yaml: the text that load reads back")
            ->check(CLI::IsMember({"lines", "yaml"}));
        cmd->callback([in, format, &exitCode] {
            auto cp = std::make_unique<Codeplug>();
            if (!ReadAsIs(*in, cp->image, cp->tones, exitCode)) return;
            // yaml prints the text that load and diff read back; lines prints each entry DumpLines
            // gives, one per output line.
            if (*format == "yaml") {
                std::cout << vmr::text::WriteCodeplugText(cp->image, cp->tones);
            } else {
                for (const std::string& line : vmr::layout::DumpLines(cp->image, cp->tones))
                    std::cout << line << "\n";
            }
            exitCode = kOk;
        });
    }
    {
        auto* cmd = app.add_subcommand(
            "diff", "Print the fields in which two codeplugs (files or texts) differ "
                    "(exit 0 identical, 1 different)");
        auto a = std::make_shared<std::string>();
        auto b = std::make_shared<std::string>();
        cmd->add_option("first", *a, "Codeplug file or text to compare")->required();
        cmd->add_option("second", *b, "Codeplug file or text to compare with")->required();
        cmd->callback([a, b, &exitCode] {
            auto ca = std::make_unique<Codeplug>();
            auto cb = std::make_unique<Codeplug>();
            // The first codeplug is read completely before the second. A failure in either leaves
            // the exit status its reader set, and nothing is printed.
            if (!ReadEither(*a, *ca, exitCode)) return;
            if (!ReadEither(*b, *cb, exitCode)) return;
            const std::vector<std::string> lines =
                vmr::layout::DiffLines(ca->image, ca->tones, cb->image, cb->tones);
            // No differences means exit 0 with a message. Otherwise every difference line is
            // printed and the status is kDifferent (1), which is a result, not an error status.
            if (lines.empty()) {
                std::cout << "The codeplugs are identical.\n";
                exitCode = kOk;
                return;
            }
            for (const std::string& line : lines) std::cout << line << "\n";
            exitCode = kDifferent;
        });
    }
    {
        auto* cmd = app.add_subcommand(
            "load", "Turn a codeplug text (dump --format yaml) back into a codeplug file");
        auto in = std::make_shared<std::string>();
        auto out = std::make_shared<std::string>();
        auto base = std::make_shared<std::string>();
        cmd->add_option("input", *in, "Codeplug text to read")->required();
        cmd->add_option("-o,--output", *out, "Codeplug file to write")->required();
        cmd->add_option("--base", *base,
                        "Codeplug file whose values the text leaves unmentioned "
                        "(default: the factory defaults)");
        cmd->callback([in, out, base, &exitCode] {
            std::string text;
            // The text is read before anything else, then the codeplug it is laid over: the
            // factory defaults when --base is absent, or the --base file as stored.
            if (!ReadText(*in, text, exitCode)) return;
            auto cp = std::make_unique<Codeplug>();
            if (base->empty() ? !LoadDefaultCodeplug(cp->image, cp->tones, exitCode)
                              : !ReadAsIs(*base, cp->image, cp->tones, exitCode))
                return;
            // The output is checked before the text is applied, so an unwritable path fails before
            // any of the text's problems are printed.
            if (!CheckOutput(*out, exitCode)) return;
            vmr::text::LoadResult r;
            // On failure nothing is written, and the exit status stays the kDataErr that LoadText
            // set.
            if (!LoadText(*in, text, cp->image, cp->tones, exitCode, &r)) {
                Complain("nothing written");
                return;
            }
            if (!SaveCodeplug(*out, cp->image, cp->tones, exitCode)) return;
            // unedited comes from the loader: the saved file then holds the bytes as the text gave
            // them. Otherwise the count of changed values is reported, and the consistency pass is
            // mentioned only when that count is above zero.
            if (r.unedited)
                std::cout << "Loaded the unedited text: " << *out
                          << " holds its bytes as written.\n";
            else
                std::cout << "Loaded " << r.valuesChanged << " changed value(s) into " << *out
                          << (r.valuesChanged ? "; the consistency pass has run.\n" : ".\n");
            exitCode = kOk;
        });
    }
    {
        auto* cmd = app.add_subcommand(
            "set", "Set fields of a codeplug by name (as dump names them) and write it to OUT");
        auto in = std::make_shared<std::string>();
        auto out = std::make_shared<std::string>();
        auto pairs = std::make_shared<std::vector<std::string>>();
        cmd->add_option("input", *in, "Codeplug file to start from")->required();
        cmd->add_option("assignments", *pairs, "FIELD=VALUE, one or more (dtmf.self_ID=123)")
            ->required();
        cmd->add_option("-o,--output", *out, "Codeplug file to write")->required();
        cmd->callback([in, out, pairs, &exitCode] {
            std::vector<vmr::text::FieldAssignment> values;
            // Every argument is parsed before any file is touched. One argument that is not
            // FIELD=VALUE therefore ends the command with kUsage (64) before anything is read.
            for (const std::string& p : *pairs) {
                vmr::text::FieldAssignment a;
                if (!vmr::text::ParseFieldAssignment(p, a)) {
                    Complain("\"" + p + "\" is not FIELD=VALUE");
                    exitCode = kUsage;
                    return;
                }
                values.push_back(std::move(a));
            }
            auto cp = std::make_unique<Codeplug>();
            if (!ReadAsIs(*in, cp->image, cp->tones, exitCode)) return;
            if (!CheckOutput(*out, exitCode)) return;
            // All assignments are applied together to the codeplug as stored; the result carries
            // the problems and the number of values that changed.
            const vmr::text::LoadResult r =
                vmr::text::ApplyFieldValues(values, cp->image, cp->tones);
            for (const vmr::text::Problem& p : r.problems)
                Complain(p.line > 0 ? "\"" + (*pairs)[static_cast<std::size_t>(p.line - 1)] +
                                          "\": " + p.message
                                    : p.message);
            // A result that is not Ok stops the command before saving, with kDataErr (65); the
            // problems have already been printed either way.
            if (!r.Ok()) {
                Complain("nothing written");
                exitCode = kDataErr;
                return;
            }
            if (!SaveCodeplug(*out, cp->image, cp->tones, exitCode)) return;
            std::cout << "Set " << r.valuesChanged << " changed value(s) in " << *out
                      << (r.valuesChanged ? "; the consistency pass has run.\n" : ".\n");
            exitCode = kOk;
        });
    }
}

} // namespace vmrtool
