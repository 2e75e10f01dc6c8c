/*
 * Dispatches the command line to one verb: AllCommands joins the commands added at run time
 * through AddCliCommands with each fixed family, and RunCli matches the first argument against
 * their names and passes the rest of the arguments on. Added commands come first in the list, so
 * when two share a name the added one is found. Commands must be added before RunCli runs.
 */
#include <ostream>
#include <vector>

#include "clicommand.h"
#include "tessarinversion.h"

namespace {

std::vector<TCliCommand> &AddedCommands()
{
    // A function-local static, so it is built on first use and keeps what AddCliCommands put in it
    // for the rest of the run.
    static std::vector<TCliCommand> added;
    return added;
}

std::vector<TCliCommand> AllCommands()
{
    std::vector<TCliCommand> all = AddedCommands();
    for (auto family : {ModelCommands(), OptionsCommands(), HighlightCommands(), SetupCommands(), TextCommands(), IconCommands(),
                        AddCommands(), MigemoCommands(), BuildCommands(), ZipCommands(), SearchCommands(), GrepCommands(), SnippetCommands(),
                        WizardCommands()})
        all.insert(all.end(), family.begin(), family.end());
    return all;
}

void PrintUsage(const std::vector<TCliCommand> &commands, std::ostream &out)
{
    out << "usage: tessarin-cli COMMAND ARGS...\n\n";
    for (const auto &command : commands)
        out << "  tessarin-cli " << command.Name << ' ' << command.Usage << '\n';
}

} // namespace

void AddCliCommands(std::span<const TCliCommand> commands)
{
    AddedCommands().insert(AddedCommands().end(), commands.begin(), commands.end());
}

int RunCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const auto commands = AllCommands();
    // No arguments at all is a usage error, and the list then goes to err; --help prints the same
    // list to out.
    if (args.empty()) {
        PrintUsage(commands, err);
        return cliUsageError;
    }
    if (args[0] == "--version") {
        out << "tessarin-cli " TESSARIN_VERSION "\n";
        return cliOk;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(commands, out);
        return cliOk;
    }
    // The first name that matches wins; e.g. {"grep", "x", "dir"} runs grep with {"x", "dir"}.
    for (const auto &command : commands) {
        if (args[0] == command.Name)
            return command.Run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
    err << "tessarin-cli: unknown command '" << args[0] << "'\n\n";
    PrintUsage(commands, err);
    return cliUsageError;
}
