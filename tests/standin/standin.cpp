// A stand-in for the programs of an Inno Setup installation, for tests. One program plays
// every part by the name it is started under:
//   ISCC, ISCC.exe        the command-line compiler: reads the script (UTF-8 or CP932),
//                         prints progress lines, writes the setup file where the script's
//                         [Setup] OutputDir and OutputBaseFilename say (OutputDir "Output"
//                         in the source folder, OutputBaseFilename "setup" by default;
//                         SourceDir is the base) and exits with the chosen code. /O<folder>,
//                         /F<name> and /Q are honoured as the real one does.
//   Compil32, Compil32.exe  the IDE: "/cc" script compiles silently; "/wizard" <title>
//                         target writes a new script at target; a script alone is "opened".
//   wine                  records its arguments, then runs the Windows path it was given
//                         (Z:\x is /x) with the remaining arguments unchanged.
//   anything else         a built setup program: records its arguments.
// Every call is recorded as one line of $TESSARIN_STANDIN_LOG, or of standin-calls.log
// beside the program started: its name, then each argument, separated by TABs (TAB, line
// breaks and backslashes escaped as \t, \n, \r, \\).
// Behaviour chosen by the environment:
//   TESSARIN_STANDIN_EXIT=n          exit code of a compile (non-zero: an error, no setup file)
//   TESSARIN_STANDIN_SLEEP_MS=n      pause after the first progress line (a slow compiler)
//   TESSARIN_STANDIN_OUTPUT=silent   print nothing on standard output
//   TESSARIN_STANDIN_OUTPUT=cp932    add a Japanese progress line in CP932, written in two
//                                    pieces 200 ms apart, cut inside a character
//   TESSARIN_STANDIN_VERBOSE_BYTES=n print about n more bytes of progress lines
//   TESSARIN_STANDIN_STDERR=text     print text as a line on standard error
//   TESSARIN_STANDIN_PID=1           print "pid: " and the process id first (a test then sees
//                                    whether a stopped compiler is gone)
//   TESSARIN_STANDIN_ECHO_ENV=NAME   print "NAME=value", or "NAME is not set", as a line
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "codepage.h"
#include "scriptpath.h"
#include "textdecode.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return text;
}

std::string Env(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

long EnvNumber(const char *name, long fallback)
{
    const std::string value = Env(name);
    if (value.empty())
        return fallback;
    return std::strtol(value.c_str(), nullptr, 10);
}

void Record(const std::string &programPath, int argc, char **argv)
{
    std::string log = Env("TESSARIN_STANDIN_LOG");
    if (log.empty())
        log = (fs::path(programPath).parent_path() / "standin-calls.log").string();
    std::string line;
    auto append = [&line](std::string_view field) {
        for (char c : field) {
            switch (c) {
            case '\t': line += "\\t"; break;
            case '\n': line += "\\n"; break;
            case '\r': line += "\\r"; break;
            case '\\': line += "\\\\"; break;
            default: line += c;
            }
        }
    };
    append(fs::path(programPath).filename().string());
    for (int i = 1; i < argc; ++i) {
        line += '\t';
        append(argv[i]);
    }
    line += '\n';
    // One write to a file opened for appending, so calls of several processes stay whole.
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        [[maybe_unused]] ssize_t written = ::write(fd, line.data(), line.size());
        ::close(fd);
    }
}

void Out(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    std::string value(text.substr(first, last - first + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// The [Setup] directive of a script's text; the last occurrence wins, as in the compiler.
std::string SetupValue(const std::string &text, std::string_view key)
{
    std::istringstream lines(text);
    std::string line, value;
    bool inSetup = false;
    while (std::getline(lines, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';')
            continue;
        if (trimmed[0] == '[') {
            inSetup = Lower(trimmed) == "[setup]";
            continue;
        }
        const auto equals = trimmed.find('=');
        if (inSetup && equals != std::string::npos && Lower(Trim(trimmed.substr(0, equals))) == Lower(std::string(key)))
            value = Trim(trimmed.substr(equals + 1));
    }
    return value;
}

// A path as a Windows program receives it (also Z:\...) as a native path.
fs::path NativePath(const std::string &path)
{
    return fs::path(ScriptPathToNative(path));
}

fs::path Resolve(const fs::path &base, const std::string &path)
{
    const fs::path native = NativePath(path);
    return (native.is_absolute() ? native : base / native).lexically_normal();
}

void PrintCp932Line()
{
    const std::optional<std::string> bytes = EncodeCodePage("圧縮しています: 日本語のファイル.txt\r\n", "CP932");
    if (!bytes)
        return;
    // Cut after the lead byte of the first double-byte character.
    size_t cut = 0;
    while (cut < bytes->size() && static_cast<unsigned char>((*bytes)[cut]) < 0x80)
        ++cut;
    cut = std::min(bytes->size(), cut + 1);
    Out(bytes->substr(0, cut));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Out(bytes->substr(cut));
}

int Compile(const std::vector<std::string> &arguments, bool quietProgram)
{
    std::string script, outputOverride, nameOverride;
    bool quiet = quietProgram || Env("TESSARIN_STANDIN_OUTPUT") == "silent";
    for (const std::string &argument : arguments) {
        // Native paths start with "/" too: before the script, "/" and a letter with no
        // further "/" is a switch; after it, anything starting with "/" or "-" is.
        const bool looksLikeSwitch = argument.size() >= 2 && (argument[0] == '-' || argument[0] == '/') &&
                                     (!script.empty() || argument[0] == '-' ||
                                      argument.find('/', 1) == std::string::npos);
        if (looksLikeSwitch) {
            const char option = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[1])));
            if (option == 'O')
                outputOverride = argument.substr(2);
            else if (option == 'F')
                nameOverride = argument.substr(2);
            else if (option == 'Q')
                quiet = true;
        } else if (script.empty()) {
            script = argument;
        }
    }
    auto say = [quiet](const std::string &line) {
        if (!quiet)
            Out(line + "\r\n");
    };
    if (const std::string err = Env("TESSARIN_STANDIN_STDERR"); !err.empty()) {
        std::fputs((err + "\n").c_str(), stderr);
        std::fflush(stderr);
    }
    if (Env("TESSARIN_STANDIN_PID") == "1")
        say("pid: " + std::to_string(::getpid()));
    if (const std::string name = Env("TESSARIN_STANDIN_ECHO_ENV"); !name.empty()) {
        const char *value = std::getenv(name.c_str());
        say(value ? name + "=" + value : name + " is not set");
    }
    say("Stand-in compiler of Tessarin's tests");
    if (const long pause = EnvNumber("TESSARIN_STANDIN_SLEEP_MS", 0); pause > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    if (script.empty()) {
        std::fputs("Error: no script named\n", stderr);
        return 1;
    }
    const fs::path scriptPath = fs::absolute(NativePath(script));
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "Error: cannot read the script %s\n", scriptPath.c_str());
        return 2;
    }
    const std::string text = DecodeUtf8OrShiftJis(std::string(std::istreambuf_iterator<char>(in), {}));
    say("Compiling: " + scriptPath.string());
    if (!quiet && Env("TESSARIN_STANDIN_OUTPUT") == "cp932")
        PrintCp932Line();
    if (!quiet) {
        long filler = EnvNumber("TESSARIN_STANDIN_VERBOSE_BYTES", 0);
        for (long n = 0; filler > 0; ++n) {
            const std::string line = "   Compressing: file" + std::to_string(n) + ".dat\r\n";
            Out(line);
            filler -= static_cast<long>(line.size());
        }
    }

    const fs::path scriptFolder = scriptPath.parent_path();
    const std::string sourceDir = SetupValue(text, "SourceDir");
    const fs::path source = sourceDir.empty() ? scriptFolder : Resolve(scriptFolder, sourceDir);
    const std::string outputDir = outputOverride.empty() ? SetupValue(text, "OutputDir") : outputOverride;
    const fs::path output = outputDir.empty() ? source / "Output" : Resolve(source, outputDir);
    std::string name = nameOverride.empty() ? SetupValue(text, "OutputBaseFilename") : nameOverride;
    if (name.empty())
        name = "setup";
    const fs::path setup = output / (name + ".exe");

    if (const long code = EnvNumber("TESSARIN_STANDIN_EXIT", 0); code != 0) {
        say("Error on line 1 in " + scriptPath.string() + ": the test asked for a failure");
        return static_cast<int>(code);
    }
    std::error_code error;
    fs::create_directories(output, error);
    fs::copy_file("/proc/self/exe", setup, fs::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "Error: cannot write %s: %s\n", setup.c_str(), error.message().c_str());
        return 2;
    }
    fs::permissions(setup, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    say("Successful compile. Resulting setup program filename is:");
    say(setup.string());
    return 0;
}

int Ide(const std::vector<std::string> &arguments)
{
    if (!arguments.empty() && Lower(arguments[0]) == "/cc")
        return Compile({arguments.begin() + 1, arguments.end()}, true);
    if (arguments.size() >= 3 && Lower(arguments[0]) == "/wizard") {
        std::ofstream out(NativePath(arguments[2]), std::ios::binary);
        out << "; " << arguments[1] << "\r\n[Setup]\r\nAppName=Wizard Application\r\nAppVersion=1.0\r\n"
            << "DefaultDirName={autopf}\\Wizard Application\r\n";
        return out ? 0 : 1;
    }
    if (const long pause = EnvNumber("TESSARIN_STANDIN_SLEEP_MS", 0); pause > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    return 0;
}

int Wine(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: wine PROGRAM [ARGUMENTS...]\n", stderr);
        return 1;
    }
    const std::string program = NativePath(argv[1]).string();
    std::vector<char *> args;
    args.push_back(const_cast<char *>(program.c_str()));
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execv(program.c_str(), args.data());
    std::fprintf(stderr, "wine: could not load %s: %s\n", argv[1], std::strerror(errno));
    return 53;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string self = argv[0];
    Record(self, argc, argv);
    std::string role = Lower(fs::path(self).filename().string());
    if (role.size() > 4 && role.ends_with(".exe"))
        role.resize(role.size() - 4);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (role == "iscc")
        return Compile(arguments, false);
    if (role == "compil32")
        return Ide(arguments);
    if (role == "wine")
        return Wine(argc, argv);
    return 0;
}
