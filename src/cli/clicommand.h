#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

// Exit codes of tessarin-cli.
enum TCliExit : int { cliOk = 0, cliFileError = 1, cliUsageError = 2 };

// One verb of tessarin-cli. args excludes the program and the verb.
struct TCliCommand
{
    const char *Name;
    const char *Usage;
    int (*Run)(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
};

// Each family of verbs lists its commands in its own file.
std::span<const TCliCommand> ModelCommands();
std::span<const TCliCommand> OptionsCommands();
std::span<const TCliCommand> HighlightCommands();
std::span<const TCliCommand> SetupCommands();
std::span<const TCliCommand> TextCommands();
std::span<const TCliCommand> IconCommands();
std::span<const TCliCommand> AddCommands();
std::span<const TCliCommand> MigemoCommands();
std::span<const TCliCommand> BuildCommands();
std::span<const TCliCommand> ZipCommands();
std::span<const TCliCommand> SearchCommands();
std::span<const TCliCommand> GrepCommands();
std::span<const TCliCommand> SnippetCommands();
// Built only with the programs (it needs Qt); tessarin-cli adds it there with AddCliCommands.
std::span<const TCliCommand> PrintCommands();

// Adds a family of verbs that the core does not link (call before RunCli).
void AddCliCommands(std::span<const TCliCommand> commands);
std::span<const TCliCommand> WizardCommands();

// Runs tessarin-cli on argv-style arguments (without the program name).
int RunCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);
