// vmrtool: the command-line side of the programmer, for scripts and tests.
#include "vmrtool/Tool.h"

#include <iostream>
#include <string>

namespace {

std::string CommandNames(const CLI::App& app) {
    std::string names;
    for (const CLI::App* sub : app.get_subcommands({})) {
        if (!names.empty()) names += ", ";
        names += sub->get_name();
    }
    return names;
}

bool IsCommand(const CLI::App& app, const std::string& word) {
    for (const CLI::App* sub : app.get_subcommands({}))
        if (sub->check_name(word)) return true;
    return false;
}

// The first word that is not an option names the command; the tool itself takes
// no option with a value.
const char* CommandWord(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-') return argv[i];
    return nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    CLI::App app{"VMR-417 codeplug and radio tool"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("vmrtool ") + VMR_VERSION);
    int exitCode = vmrtool::kOk;
    vmrtool::RegisterFileCommands(app, exitCode);
    vmrtool::RegisterTransferCommands(app, exitCode);
    vmrtool::RegisterTextCommands(app, exitCode);
    vmrtool::RegisterCsvCommands(app, exitCode);
    if (const char* word = CommandWord(argc, argv); word && !IsCommand(app, word)) {
        vmrtool::Complain(std::string("unknown command \"") + word +
                          "\"; the commands are: " + CommandNames(app));
        return vmrtool::kUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e, std::cerr, std::cerr);
        if (app.get_subcommands().empty())
            std::cerr << "The commands are: " << CommandNames(app) << "\n";
        return vmrtool::kUsage;
    }
    return exitCode;
}
