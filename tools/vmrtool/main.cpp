// vmrtool: the command-line side of the programmer, for scripts and tests.
#include "vmrtool/Tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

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
        // Like every other message: "vmrtool: ", then what is wrong.
        const std::vector<CLI::App*> chosen = app.get_subcommands();
        const std::string command = chosen.empty() ? "" : chosen.front()->get_name() + " ";
        vmrtool::Complain(e.what());
        if (chosen.empty()) std::cerr << "The commands are: " << CommandNames(app) << "\n";
        std::cerr << "Run \"vmrtool " << command << "--help\" for more information.\n";
        return vmrtool::kUsage;
    }
    // Whatever a command printed must have reached its reader: an output that
    // cannot be written (a full disk, a closed pipe) is a failure too.
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int err = errno;
    if (!std::cout || !flushed || std::ferror(stdout)) {
        vmrtool::Complain(std::string("cannot write the output: ") +
                          (err ? std::strerror(err) : "write error"));
        return vmrtool::kIoErr;
    }
    return exitCode;
}
