/*
 * Unit tests for the startup helpers: the four start switches, the file-list message that carries
 * file names as NUL-terminated UTF-8, line-keeping edits of desktop entry files, reading the
 * comment of a MIME package, taking local files from drag data, and turning command-line names
 * into absolute paths. Each test gives literal input to one free function or to TDesktopFile and
 * compares the result with the expected value, so the tests share no state. Only the last test
 * changes the working directory, and it restores it right after the call under test.
 */
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "commandlinefiles.h"
#include "desktopfile.h"
#include "droppedfiles.h"
#include "filelistmessage.h"
#include "mimepackage.h"
#include "platformtestutil.h"
#include "startswitch.h"

namespace {

TEST(StartSwitch, OnlyTheFourSwitchesInAnyCase)
{
    // The cases show that letter case is ignored but the leading dash and the exact word are
    // needed. A missing dash, a slash, a trailing space, extra letters or an empty argument all
    // give None.
    const std::pair<const char *, TStartSwitch> cases[] = {
        {"-setiss", TStartSwitch::SetIss}, {"-SetIss", TStartSwitch::SetIss}, {"-SETISL", TStartSwitch::SetIsl},
        {"-delIss", TStartSwitch::DelIss}, {"-delisl", TStartSwitch::DelIsl}, {"setiss", TStartSwitch::None},
        {"/setiss", TStartSwitch::None},   {"-setiss ", TStartSwitch::None},  {"-setissx", TStartSwitch::None},
        {"", TStartSwitch::None},          {"a.iss", TStartSwitch::None},
    };
    for (const auto &[argument, expected] : cases)
        EXPECT_EQ(ParseStartSwitch(QString::fromUtf8(argument)), expected) << argument;
}

TEST(FileListMessage, EachNameInUtf8FollowedByANul)
{
    const QStringList files{QStringLiteral("/tmp/a.iss"), QStringLiteral("/home/u/日本語 スクリプト.iss")};
    // Every name ends in a NUL, the last one too, so two names give two NULs. The Japanese name
    // shows that the bytes are UTF-8.
    const QByteArray expected = QByteArray("/tmp/a.iss") + '\0' + QByteArray("/home/u/日本語 スクリプト.iss") + '\0';
    EXPECT_EQ(EncodeFileList(files), expected);
    EXPECT_EQ(DecodeFileList(expected), files);
    // An empty list encodes to no bytes at all, not to a lone NUL.
    EXPECT_TRUE(EncodeFileList({}).isEmpty());
}

TEST(FileListMessage, DecodingSkipsEmptyNamesAndACutOffTail)
{
    // Only names closed by a NUL are kept. "a\0\0b\0" gives a and b, because the empty name
    // between the two NULs is dropped. "a\0/tmp/cut-of" gives only a, because its tail has no
    // terminator. The explicit lengths are needed because the const char* constructor stops at the
    // first NUL.
    const std::pair<QByteArray, QStringList> cases[] = {
        {QByteArray(), {}},
        {QByteArray("\0", 1), {}},
        {QByteArray("a\0\0b\0", 5), {"a", "b"}},
        {QByteArray("a\0/tmp/cut-of", 13), {"a"}},
        {QByteArray("no terminator"), {}},
    };
    for (const auto &[message, expected] : cases)
        EXPECT_EQ(DecodeFileList(message), expected) << message.toStdString();
}

TEST(DesktopFile, ChangesOnlyTheLinesItIsAskedTo)
{
    // The input mixes a spaced "x = 1", blank lines and comments, so the expected texts below show
    // that untouched lines keep their exact spelling.
    TDesktopFile file("# head\n[A]\nx = 1\n\n# about B\n[B]\ny=2\n");
    EXPECT_EQ(file.Value("A", "x"), "1");
    EXPECT_EQ(file.Value("a", "x"), std::nullopt); // names are case-sensitive

    file.SetValue("A", "z", "3");
    file.SetValue("B", "y", "4");
    file.SetValue("C", "w", "5");
    // A new key goes after the last key of its group, before the blank line. An existing key is
    // rewritten in place as key=value without spaces. A missing group is appended after a blank
    // line.
    EXPECT_EQ(file.Text(), "# head\n[A]\nx = 1\nz=3\n\n# about B\n[B]\ny=4\n\n[C]\nw=5\n");

    file.RemoveKey("A", "x");
    EXPECT_EQ(file.Text(), "# head\n[A]\nz=3\n\n# about B\n[B]\ny=4\n\n[C]\nw=5\n");
}

TEST(DesktopFile, Lists)
{
    // Empty items are dropped and the spaces around items trimmed. Joining ends every item, the
    // last one included, with a semicolon.
    EXPECT_EQ(SplitDesktopList("a;;b ; c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(JoinDesktopList({"a", "b"}), "a;b;");
}

TEST(MimePackage, ReadsTheLanguageFreeCommentOfTheRightType)
{
    const std::string text = "<?xml version=\"1.0\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "<mime-type type=\"text/other\"><comment>Other</comment></mime-type>\n"
                             "<mime-type type=\"text/x-mine\">\n"
                             "  <comment xml:lang=\"ja\">日本語</comment>\n"
                             "  <glob pattern=\"*.m\"><comment>not the type's</comment></glob>\n"
                             "  <comment>Mine</comment>\n"
                             "</mime-type>\n"
                             "</mime-info>\n";
    // Only a comment that is a direct child of the matching mime-type and has no xml:lang counts,
    // so the Japanese comment and the one inside glob are passed over.
    EXPECT_EQ(ReadMimeComment(text, "text/x-mine"), "Mine");
    EXPECT_EQ(ReadMimeComment(text, "text/other"), "Other");
    EXPECT_EQ(ReadMimeComment(text, "text/absent"), std::nullopt);
    // Cut-off XML and empty text give no value rather than a partial comment.
    EXPECT_EQ(ReadMimeComment("<mime-info><mime-type type=\"text/x-mine\"><comment>cut", "text/x-mine"), std::nullopt);
    EXPECT_EQ(ReadMimeComment("", "text/x-mine"), std::nullopt);

    // The comment holds <, & and quotes, so reading back the same text shows that writing escapes
    // them and reading undoes it.
    const std::string written = MimePackageText("text/x-mine", "A <b> & \"c\"", "*.m");
    EXPECT_EQ(ReadMimeComment(written, "text/x-mine"), "A <b> & \"c\"");
}

TEST(DroppedFiles, OnlyLocalFilesInOrder)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/b.iss")), QUrl(QStringLiteral("https://example.org/a.iss")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/日本語.isl"))});
    // The https URL is dropped and the two local paths keep their order.
    EXPECT_EQ(LocalFilesFromMimeData(&data), (QStringList{"/tmp/b.iss", "/tmp/日本語.isl"}));
    QMimeData text;
    text.setText(QStringLiteral("/tmp/b.iss"));
    // Plain text that looks like a path is not taken as a file, and a null pointer gives an empty
    // list.
    EXPECT_TRUE(LocalFilesFromMimeData(&text).isEmpty());
    EXPECT_TRUE(LocalFilesFromMimeData(nullptr).isEmpty());
}

TEST(CommandLineFiles, AbsoluteWithTheStoredSpelling)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WriteText(dir.filePath(QStringLiteral("Sub/Setup.iss")).toStdString(), "[Setup]\n");
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The names are resolved against the temporary folder as current directory; "sub/setup.ISS"
    // differs only in case from the stored "Sub/Setup.iss".
    const QStringList files = CommandLineFiles({QStringLiteral("sub/setup.ISS"), QString(), QStringLiteral("./Sub/../Sub"),
                                                QStringLiteral("missing.iss"), dir.filePath(QStringLiteral("Sub/Setup.iss"))});
    // Restored straight after the call, so the checks below run in the original directory.
    QDir::setCurrent(saved);

    const QString setup = dir.filePath(QStringLiteral("Sub/Setup.iss"));
    // The empty argument is dropped. The differently cased name takes the spelling on disk,
    // "./Sub/../Sub" is normalised, the missing file stays as an absolute path, and duplicates are
    // kept.
    EXPECT_EQ(files, (QStringList{setup, dir.filePath(QStringLiteral("Sub")), dir.filePath(QStringLiteral("missing.iss")), setup}));
    // Only the two entries naming the real file remain; the folder and the missing file are
    // dropped.
    EXPECT_EQ(ExistingFiles(files), (QStringList{setup, setup}));

    // Something that is no regular file is handed over, to be refused with a message there.
    const QString fifo = dir.filePath(QStringLiteral("pipe.iss"));
    // A FIFO exists but is not a regular file, and ExistingFiles still passes it through.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ExistingFiles({fifo}), QStringList{fifo});
}

} // namespace
