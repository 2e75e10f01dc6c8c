#include "standininstallation.h"

#include <fstream>

#include <gtest/gtest.h>

#include "testpaths.h"

namespace fs = std::filesystem;

TStandInInstallation LayOutStandInInstallation(const fs::path &folder, TStandInInstallation::THelp help,
                                               bool defaultIsl)
{
    TStandInInstallation installation;
    installation.Folder = fs::absolute(folder);
    fs::create_directories(installation.Folder);
    const auto in = [&](const char *name) { return installation.Folder / name; };
    installation.Iscc = in("ISCC");
    installation.IsccExe = in("ISCC.exe");
    installation.Compil32 = in("Compil32");
    installation.Compil32Exe = in("Compil32.exe");
    installation.Wine = in("wine");
    installation.DefaultIsl = in("Default.isl");
    installation.Log = in("standin-calls.log");

    const std::string program = TestPath("TESSARIN_STANDIN_PATH");
    // EXPECT rather than ASSERT: the layout goes on, and the test is marked failed.
    EXPECT_TRUE(!program.empty() && fs::is_regular_file(program)) << "stand-in program: " << program;
    // The stand-in plays the part named by the path it is started under; links keep that name.
    for (const fs::path &path : {installation.Iscc, installation.IsccExe, installation.Compil32,
                                 installation.Compil32Exe, installation.Wine}) {
        std::error_code error;
        // Linking reports an error when the path already exists, so laying out twice in one folder
        // fails the test.
        fs::create_symlink(program, path, error);
        EXPECT_FALSE(error) << path << ": " << error.message();
    }
    const auto writeHelp = [&](const char *name) {
        std::ofstream(in(name), std::ios::binary) << "stand-in help file " << name << "\n";
    };
    if (help == TStandInInstallation::THelp::Chm || help == TStandInInstallation::THelp::Both)
        writeHelp("ISetup.chm");
    if (help == TStandInInstallation::THelp::Hlp || help == TStandInInstallation::THelp::Both)
        writeHelp("ISetup.hlp");
    if (defaultIsl) {
        const fs::path source = fs::path(TestPath("TESSARIN_CORPUS_DIR")) / "isl" / "027-jrsoftware_issrc-Default.isl";
        std::error_code error;
        fs::copy_file(source, installation.DefaultIsl, fs::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << source << ": " << error.message();
    }
    return installation;
}

std::vector<TStandInCall> ReadStandInCalls(const fs::path &log)
{
    std::vector<TStandInCall> calls;
    // A missing log leaves the stream failed, so the loop never runs and no calls are returned.
    std::ifstream in(log, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The call starts with one empty field for the program name; each TAB opens the next
        // field, e.g. "ISCC\t/Qa\\tb" gives {"ISCC", "/Qa\tb"}.
        TStandInCall call(1);
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '\t') {
                call.emplace_back();
            } else if (c == '\\' && i + 1 < line.size()) {
                const char next = line[++i];
                call.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
            } else {
                call.back() += c;
            }
        }
        calls.push_back(std::move(call));
    }
    return calls;
}
