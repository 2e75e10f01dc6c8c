/*
 * Tests the icon reader ReadIcons on .ico files and PE programs built by the fixtures, both intact
 * and damaged, and runs the command line's "icons" verb as a separate process. Reader tests
 * compare each icon's image sizes in order, through AllSizes, and the bytes TIconFile::Data
 * returns against the fixture images. Damage tests change single fields at fixed offsets with
 * PutU16At and PutU32At. They expect ReadIcons to return nothing and to leave a message containing
 * the given reason. Verb tests check standard output, standard error and exit codes 0, 1 and 2.
 */
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "iconfixtures.h"
#include "runprocess.h"
#include "testpaths.h"
#include "winicons.h"

namespace {

namespace fs = std::filesystem;

// One "WxH" string per image in stored order, taken from the sizes the reader reports, so a
// 256-pixel image shows as "256x256".
std::vector<std::string> Sizes(const TIconGroup &icon)
{
    std::vector<std::string> sizes;
    for (const auto &image : icon.Images)
        sizes.push_back(std::to_string(image.Width) + "x" + std::to_string(image.Height));
    return sizes;
}

using TSizes = std::vector<std::vector<std::string>>;

// One entry per icon, so an icon that lost all its images still shows up as an empty list.
TSizes AllSizes(const TIconFile &file)
{
    TSizes all;
    for (const auto &icon : file.Icons)
        all.push_back(Sizes(icon));
    return all;
}

const std::string kBitmap32 = BitmapImage(32, 32, 0xFF2040C0);
const std::string kPng16 = PngImage(16, 16, 0x80FF0000);
const std::string kPng256 = PngImage(256, 256, 0xFF00FF00);

// Named groups first, as a linker stores them; a group naming an image that is not there; a
// group with a second language.
TFixtureProgram SampleProgram(bool pe32Plus)
{
    // Group 5 names image 99, which has no RT_ICON; group 7 names image 1 in its first language
    // and images 2 and 3 in its second.
    TFixtureProgram program;
    program.Pe32Plus = pe32Plus;
    program.Images = {{1, {32, 32, kBitmap32, 32}}, {2, {16, 16, kPng16, 32}}, {3, {256, 256, kPng256, 32}}};
    program.Groups = {{"MAINICON", 0, {1, 2}, {}},
                      {"", 5, {3, 99}, {}},
                      {"", 7, {1}, {2, 3}}};
    return program;
}

TEST(IconReader, ProgramGroupsInStoredOrderWithFirstLanguage)
{
    for (const bool pe32Plus : {false, true}) {
        SCOPED_TRACE(pe32Plus ? "PE32+" : "PE32");
        std::string error;
        const auto file = ReadIcons(ProgramFile(SampleProgram(pe32Plus)).Bytes, error);
        ASSERT_TRUE(file) << error;
        // Group 5 keeps only its 256-pixel image because 99 is dropped, and group 7 gives only the
        // 32-pixel image of its first language.
        EXPECT_EQ(AllSizes(*file), (TSizes{{"32x32", "16x16"}, {"256x256"}, {"32x32"}}));
        EXPECT_EQ(file->Data(file->Icons[0].Images[0]), kBitmap32);
        EXPECT_EQ(file->Data(file->Icons[0].Images[1]), kPng16);
        EXPECT_EQ(file->Data(file->Icons[1].Images[0]), kPng256);
        // IsPngImage judges the bytes themselves: the bitmap image is not PNG, the 16-pixel image
        // is.
        EXPECT_FALSE(IsPngImage(file->Data(file->Icons[0].Images[0])));
        EXPECT_TRUE(IsPngImage(file->Data(file->Icons[0].Images[1])));
        EXPECT_EQ(file->Icons[0].Images[0].BitCount, 32);
    }
}

TEST(IconReader, StoredOrderIsKeptEvenWhenUnsorted)
{
    TFixtureProgram program;
    program.Images = {{1, {32, 32, kBitmap32, 32}}, {2, {16, 16, kPng16, 32}}};
    // Ids 9 then 1 then the name "ZED", which is neither sorted by id nor named first; the sizes
    // come back in exactly this order.
    program.Groups = {{"", 9, {2}, {}}, {"", 1, {1}, {}}, {"ZED", 0, {1, 2}, {}}};
    std::string error;
    const auto file = ReadIcons(ProgramFile(program).Bytes, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(AllSizes(*file), (TSizes{{"16x16"}, {"32x32"}, {"32x32", "16x16"}}));
}

TEST(IconReader, IcoFileIsOneIconWithAllItsImages)
{
    std::string error;
    auto file = ReadIcons(IcoFile({{48, 48, BitmapImage(48, 48, 0xFF000000), 32}, {256, 256, kPng256, 32}}), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(AllSizes(*file), (TSizes{{"48x48", "256x256"}}));
    EXPECT_EQ(file->Data(file->Icons[0].Images[1]), kPng256);

    // An image whose bytes run past the end is left out; the icon stays.
    std::string bytes = IcoFile({{32, 32, kBitmap32, 32}, {16, 16, kPng16, 32}});
    // Past the 6-byte header and the first 16-byte entry, offset 12 is the second entry's image
    // offset in the .ico layout; setting it 10 bytes before the end makes the PNG run past the
    // end.
    PutU32At(bytes, 6 + 16 + 12, std::uint32_t(bytes.size() - 10));
    file = ReadIcons(bytes, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(AllSizes(*file), (TSizes{{"32x32"}}));

    // An .ico with no images is still a valid file, with no icons.
    file = ReadIcons(IcoFile({}), error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(file->Icons.empty());
}

TEST(IconReader, ImageWrappedAsIcoReadsBack)
{
    const TIconImage image{256, 256, 0, 1, 32, 0, kPng256.size()};
    // SingleImageIco wraps one image as an .ico; reading it back must give the same size, bytes
    // and bit count.
    const std::string ico = SingleImageIco(image, kPng256);
    std::string error;
    const auto file = ReadIcons(ico, error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(AllSizes(*file), (TSizes{{"256x256"}}));
    EXPECT_EQ(file->Data(file->Icons[0].Images[0]), kPng256);
    EXPECT_EQ(file->Icons[0].Images[0].BitCount, 32);
}

// Damaged files: each gives its reason, never icons made of stray bytes.
TEST(IconReader, DamagedFilesGiveTheirReason)
{
    const auto sample = ProgramFile(SampleProgram(false));
    const std::size_t root = sample.ResourceOffset;
    struct TCase
    {
        const char *name;
        std::function<std::string()> bytes;
        const char *reason;
    };
    // Read from a PE header at offset 64, the offsets below change, in turn, the section count,
    // the optional header magic and the resources' data directory entry. Inside the resource
    // directory, 16 skips the header, each entry is 8 bytes long, and +4 is an entry's offset
    // field. With the high bit set, an offset of the root or of the directory itself makes a loop;
    // the count at +14 is raised to 0xFFFF.
    const TCase cases[] = {
        {"text", [] { return std::string("[Setup]\r\nAppName=x\r\n"); }, "アイコンファイルでも実行ファイルでもありません"},
        {"empty", [] { return std::string(); }, "アイコンファイルでも実行ファイルでもありません"},
        {"DOS program", [] { std::string b(128, '\0'); b[0] = 'M'; b[1] = 'Z'; return b; }, "PE形式の実行ファイルではありません"},
        {"header cut", [&] { return sample.Bytes.substr(0, 40); }, "ヘッダーが途中で切れています"},
        {"PE offset past the end", [&] { auto b = sample.Bytes; PutU32At(b, 0x3C, 0xFFFFFFF0u); return b; }, "PE形式の実行ファイルではありません"},
        {"unknown optional header", [&] { auto b = sample.Bytes; PutU16At(b, 64 + 24, 0x107); return b; }, "PE32とPE32+のどちらでもない"},
        {"section table cut", [&] { auto b = sample.Bytes; PutU16At(b, 64 + 6, 0xFFFF); return b; }, "セクション表がファイルの途中で切れています"},
        {"resources outside every section", [&] { auto b = sample.Bytes; PutU32At(b, 64 + 24 + 96 + 16, 0x900000); return b; }, "リソースの位置がファイルの中にありません"},
        {"resource directory cut", [&] { return sample.Bytes.substr(0, root + 20); }, "リソースの目録がファイルの途中で切れています"},
        {"type entry pointing at the root", [&] { auto b = sample.Bytes; PutU32At(b, root + 16 + 8 + 4, 0x80000000u); return b; }, "リソースの目録が循環しています"},
        {"name entry pointing at its own directory",
         [&] { auto b = sample.Bytes; PutU32At(b, root + sample.GroupTypeDirectory + 16 + 4, 0x80000000u | std::uint32_t(sample.GroupTypeDirectory)); return b; },
         "リソースの目録が循環しています"},
        {"directory count past the end", [&] { auto b = sample.Bytes; PutU16At(b, root + sample.GroupTypeDirectory + 14, 0xFFFF); return b; }, "リソースの目録がファイルの途中で切れています"},
        {"ico directory cut", [] { auto b = IcoFile({{32, 32, kBitmap32, 32}}); PutU16At(b, 4, 0xFFFF); return b; }, "アイコンの目録がファイルの途中で切れています"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ReadIcons(c.bytes(), error));
        // Only a part of the message is compared, because the message may also carry other text
        // around the reason.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(IconReader, GroupWithBadHeaderIsDamage)
{
    TFixtureProgram program;
    program.Images = {{1, {32, 32, kBitmap32, 32}}};
    program.Groups = {{"", 1, {1}, {}}};
    auto built = ProgramFile(program);
    // The group's directory: reserved 0, type 1, one image.
    const std::size_t group = built.Bytes.find(std::string("\0\0\1\0\1\0 ", 7), built.ResourceOffset);
    ASSERT_LT(group, built.FirstImageData);
    // Type 2 in place of 1 has to fail the whole file with this exact message, not merely drop the
    // group.
    PutU16At(built.Bytes, group + 2, 2);
    std::string error;
    EXPECT_FALSE(ReadIcons(built.Bytes, error));
    EXPECT_EQ(error, "アイコングループが壊れています");
}

// Cut at every length, a program never crashes the reader; once the cut reaches the images,
// the icons keep their numbers and lose the images the file no longer holds.
TEST(IconReader, ProgramCutAtEveryLength)
{
    TFixtureProgram program;
    program.Pe32Plus = true;
    program.Images = {{1, {32, 32, kBitmap32, 32}}, {2, {16, 16, kPng16, 32}}};
    program.Groups = {{"A", 0, {1, 2}, {}}, {"", 2, {2}, {}}};
    const auto built = ProgramFile(program);
    // At every length, either the read fails with a message, or every image it keeps lies wholly
    // inside the bytes that are there.
    for (std::size_t length = 0; length < built.Bytes.size(); ++length) {
        std::string error;
        const auto file = ReadIcons(built.Bytes.substr(0, length), error);
        if (!file) {
            EXPECT_FALSE(error.empty()) << length;
            continue;
        }
        for (const auto &icon : file->Icons)
            for (const auto &image : icon.Images)
                EXPECT_LE(image.Offset + image.Size, length);
    }
    // Cut inside the second image: both icons stay, the PNG goes.
    std::string error;
    // The PNG follows the bitmap directly, so this cut keeps the whole bitmap and 16 bytes of the
    // PNG; group "A" keeps only its bitmap, and group 2 stays with no images.
    const auto cut = ReadIcons(built.Bytes.substr(0, built.FirstImageData + kBitmap32.size() + 16), error);
    ASSERT_TRUE(cut) << error;
    EXPECT_EQ(AllSizes(*cut), (TSizes{{"32x32"}, {}}));
}

class IconsVerb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("tessarin-icons-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const char *name, const std::string &bytes)
    {
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Puts the command line program's path, taken from TestPath, in front of the arguments and
    // runs it.
    static TProcessResult Cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), TestPath("TESSARIN_CLI_PATH"));
        return RunProcess(args);
    }

    fs::path m_dir;
};

TEST_F(IconsVerb, ListsIconsAndFailsWithAReason)
{
    auto r = Cli({"icons", Write("app.exe", ProgramFile(SampleProgram(false)).Bytes)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Each icon is one line: its index, a tab, then its sizes separated by spaces.
    EXPECT_EQ(r.out, "0\t32x32 16x16\n1\t256x256\n2\t32x32\n");

    r = Cli({"icons", Write("a.ico", IcoFile({{16, 16, kPng16, 32}, {256, 256, kPng256, 32}}))});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0\t16x16 256x256\n");

    TFixtureProgram noIcons;
    // A program with no icons succeeds and prints nothing.
    r = Cli({"icons", Write("none.dll", ProgramFile(noIcons).Bytes)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");

    // A read failure exits with 1, prints nothing on standard output and gives the reader's reason
    // on standard error.
    r = Cli({"icons", Write("cut.exe", ProgramFile(SampleProgram(false)).Bytes.substr(0, 0x210))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("リソースの目録がファイルの途中で切れています"), std::string::npos) << r.err;

    r = Cli({"icons", (m_dir / "missing.ico").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ファイルがありません"), std::string::npos) << r.err;
    r = Cli({"icons", Write("a.txt", "hello")});
    EXPECT_EQ(r.exitCode, 1);

    // A wrong number of arguments is a usage error and exits with 2.
    EXPECT_EQ(Cli({"icons"}).exitCode, 2);
    EXPECT_EQ(Cli({"icons", "a", "b"}).exitCode, 2);
}

} // namespace
