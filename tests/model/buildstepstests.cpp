/*
 * Tests three things in the build model: where it finds the setup file a script produces, which
 * post-build steps the [Tessarin] section asks for, and how DeployFile copies that file. The
 * fixture builds a folder tree under the test home. It then moves the working folder into a decoy
 * tree with matching names. Each expected path is made absolute by P, so a result tells the
 * script's folder apart from the working folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "linelist.h"
#include "postbuildsteps.h"
#include "setupexename.h"
#include "testhome.h"

namespace fs = std::filesystem;

namespace {

// Prefixes a drive letter and turns every slash into a backslash, so /a/b becomes Z:\a\b, the way
// Windows scripts write paths.
std::string WindowsForm(const std::string &native)
{
    std::string path = "Z:" + native;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

void WriteFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A project folder with a script, some folders the directives name, and a working folder
// holding folders of the same names, so that a path resolved against the working folder
// instead of the script's shows.
class BuildPaths : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::path(TestHome()) / "paths";
        m_project = m_root / "proj";
        for (const char *folder : {"proj/src/out", "proj/build", "elsewhere", "decoy/src/out", "decoy/build",
                                   "decoy/out", "decoy/Output"})
            fs::create_directories(m_root / folder);
        m_script = (m_project / "a.iss").string();
        m_oldCwd = fs::current_path();
        // Every directive folder also exists under decoy, so a path resolved against the working
        // folder would still find a folder and give a wrong decoy path rather than a fallback.
        fs::current_path(m_root / "decoy");
    }
    // Restored so the changed working folder does not leak into later tests.
    void TearDown() override { fs::current_path(m_oldCwd); }

    std::string P(const std::string &relative) const { return (m_root / relative).string(); }

    fs::path m_root, m_project, m_oldCwd;
    std::string m_script;
};

TEST_F(BuildPaths, SetupExeNameFollowsTheSetupDirectives)
{
    const std::string elsewhere = P("elsewhere");
    struct TCase
    {
        std::string Text;
        std::string Expected;
    };
    // Each row pairs script text with the expected path under the root. An OutputDir that does not
    // exist, like not-made-yet, falls back to Output under the source folder. With SourceDir=src,
    // OutputDir=build falls back to proj/src/Output, because only proj/build exists. A missing
    // SourceDir falls back to the script's folder. A repeated directive takes its last value, and
    // names match in any case.
    const std::vector<TCase> cases = {
        {"", "proj/Output/setup.exe"},
        {"[Setup]\nAppName=x\n", "proj/Output/setup.exe"},
        {"[Setup]\nOutputDir=.\n", "proj/setup.exe"},
        {"[Setup]\nOutputDir=" + elsewhere + "\n", "elsewhere/setup.exe"},
        {"[Setup]\nOutputDir=build\n", "proj/build/setup.exe"},
        {"[Setup]\nOutputDir=build\\\n", "proj/build/setup.exe"},
        {"[Setup]\nOutputDir=not-made-yet\n", "proj/Output/setup.exe"},
        // Relative SourceDir against the script's folder, relative OutputDir against the source.
        {"[Setup]\nSourceDir=src\nOutputDir=out\n", "proj/src/out/setup.exe"},
        {"[Setup]\nSourceDir=src\nOutputDir=build\n", "proj/src/Output/setup.exe"},
        {"[Setup]\nSourceDir=src\nOutputDir=.\n", "proj/src/setup.exe"},
        {"[Setup]\nSourceDir=missing\nOutputDir=build\n", "proj/build/setup.exe"},
        // Windows paths as scripts write them.
        {"[Setup]\nSourceDir=" + WindowsForm(P("proj/src")) + "\nOutputDir=..\\build\n", "proj/build/setup.exe"},
        {"[Setup]\nOutputDir=" + WindowsForm(elsewhere) + "\\\n", "elsewhere/setup.exe"},
        // Names.
        {"[Setup]\nOutputBaseFilename=MySetup-1.0\n", "proj/Output/MySetup-1.0.exe"},
        {"[Setup]\nOutputBaseFilename=\n", "proj/Output/setup.exe"},
        {"[Setup]\nOutputBaseFilename=first\nOutputBaseFilename=  second  \n", "proj/Output/second.exe"},
        {"[setup]\nsourcedir=src\nOUTPUTDIR=out\noutputBaseFileName=Mixed\n", "proj/src/out/Mixed.exe"},
        {"[Setup]\nOutputDir=out\nOutputDir=build\n", "proj/build/setup.exe"},
        // Another section's directives do not count.
        {"[Setup]\nAppName=x\n[Tessarin]\nOutputDir=build\nOutputBaseFilename=no\n", "proj/Output/setup.exe"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComputeSetupExeName(TStringLineList(c.Text), m_script), P(c.Expected)) << c.Text;
}

// The relative script path is joined to the working folder, decoy, where src/out exists.
TEST_F(BuildPaths, SetupExeNameOfARelativeScriptPathIsFromTheWorkingFolder)
{
    // The working folder is decoy: the script named "src/a.iss" lies there.
    EXPECT_EQ(ComputeSetupExeName(TStringLineList("[Setup]\nOutputDir=out\n"), "src/a.iss"),
              P("decoy/src/out/setup.exe"));
}

TEST_F(BuildPaths, PostBuildStepsInOrderWithTheirFolders)
{
    // Values are trimmed, empty values add no step, and only [Tessarin] keys count. The zips
    // folder is kept although the spaced RovIdurEde switch comes after it, so the switch applies
    // to the whole section. The path ..\pack resolves to the root's pack.
    const std::string text = "[Setup]\nAppName=x\n"
                             "[Tessarin]\n"
                             "Deploy=dist\n"
                             "RovIdurEdeDeploy=zips\n"
                             "Deploy=\n"
                             "RovIdurEde= Y e s\t\n"
                             "deploy=" + WindowsForm(P("elsewhere")) + "\n"
                             "ROVIDUREDEDEPLOY=  ..\\pack  \n"
                             "RovIdurEdeDeploy=\n"
                             "[Files]\nDeploy=not-this\n";
    const auto steps = PostBuildSteps(TStringLineList(text), m_script);
    using K = TPostBuildStep::TKind;
    // The test fixes this order, dist, zips, pack, elsewhere, which is not the order of the lines
    // in the text.
    const std::vector<std::pair<K, std::string>> expected = {
        {K::Deploy, P("proj/dist")}, {K::Zip, P("proj/zips")}, {K::Zip, P("pack")}, {K::Deploy, P("elsewhere")}};
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].Kind, expected[i].first) << i;
        EXPECT_EQ(steps[i].Target, expected[i].second) << i;
    }
}

TEST_F(BuildPaths, PostBuildStepsThatAreNotAskedFor)
{
    // Each yields nothing: no [Tessarin] section, an empty Deploy, a zip folder whose switch is
    // absent, no or yesplease, or a switch with no zip folder.
    const char *texts[] = {
        "[Setup]\nAppName=x\n",
        "[Tessarin]\n",
        "[Tessarin]\nDeploy=\nRovIdurEdeDeploy=zips\n",
        "[Tessarin]\nRovIdurEde=no\nRovIdurEdeDeploy=zips\n",
        "[Tessarin]\nRovIdurEde=yesplease\nRovIdurEdeDeploy=zips\n",
        "[Tessarin]\nRovIdurEde=1\n",
    };
    for (const char *text : texts)
        EXPECT_TRUE(PostBuildSteps(TStringLineList(std::string(text)), m_script).empty()) << text;
    // TRUE in capitals enables zipping; the target is only checked to contain proj/z.
    const auto truth = PostBuildSteps(TStringLineList(std::string("[Tessarin]\nRovIdurEde=TRUE\nRovIdurEdeDeploy=z\n")),
                                      m_script);
    ASSERT_EQ(truth.size(), 1u);
    EXPECT_NE(truth[0].Target.find(P("proj/z")), std::string::npos);
}

TEST_F(BuildPaths, DeployCopiesOverTheOldFileThroughATemporaryOne)
{
    const fs::path setup = m_project / "Output" / "setup.exe";
    fs::create_directories(setup.parent_path());
    // Built with an explicit length because the bytes hold a NUL, where a C string would end.
    WriteFile(setup, std::string("MZ\0new setup", 12));
    ::chmod(setup.c_str(), 0750);
    const fs::path target = m_root / "elsewhere";
    WriteFile(target / "setup.exe", "old");

    const TDeployResult result = DeployFile(setup.string(), target.string());
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_NE(result.Message.find((target / "setup.exe").string()), std::string::npos);
    EXPECT_EQ(ReadFile(target / "setup.exe"), std::string("MZ\0new setup", 12));
    struct stat info {};
    ASSERT_EQ(::stat((target / "setup.exe").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750u);
    // One entry means the old file was replaced and no temporary file remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);
}

TEST_F(BuildPaths, DeployThatCannotBeDoneSaysWhyAndKeepsTheOldFile)
{
    const fs::path setup = m_project / "setup.exe";
    WriteFile(setup, "new");
    const fs::path target = m_root / "elsewhere";
    WriteFile(target / "other.exe", "old");
    // The place of the copy is taken by a folder: the rename fails after the copy was written.
    fs::create_directories(target / "setup.exe" / "inside");

    struct TCase
    {
        std::string Setup, Folder, Says;
    };
    // The cases are a missing setup file, a missing target folder, a folder given as the setup
    // file, and the blocked rename; each message must name the path at fault.
    const TCase cases[] = {
        {(m_project / "missing.exe").string(), target.string(), (m_project / "missing.exe").string()},
        {setup.string(), (m_root / "no-such-folder").string(), (m_root / "no-such-folder").string()},
        {m_project.string(), target.string(), m_project.string()},
        {setup.string(), target.string(), (target / "setup.exe").string()},
    };
    for (const auto &c : cases) {
        const TDeployResult result = DeployFile(c.Setup, c.Folder);
        EXPECT_FALSE(result.Ok) << c.Setup << " -> " << c.Folder;
        EXPECT_NE(result.Message.find(c.Says), std::string::npos) << result.Message;
    }
    // The blocking folder and the unrelated file survive all four failures.
    EXPECT_TRUE(fs::is_directory(target / "setup.exe" / "inside"));
    EXPECT_EQ(ReadFile(target / "other.exe"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 2) << "a temporary copy was left";
}

} // namespace
