// Files and folders dropped on the Files page become [Files] entries; the main window's
// import operations.
#include "shelltestutil.h"

#include "editor.h"
#include "itempages.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QAbstractItemView *List(TEditor &editor)
{
    return qobject_cast<QAbstractItemView *>(editor.ItemPages().View());
}

// Drops urls on the list of the page shown, as the desktop's file manager does.
void DropOn(TEditor &editor, const QList<QUrl> &urls)
{
    QWidget *target = List(editor)->viewport();
    QMimeData data;
    data.setUrls(urls);
    const QPointF at = target->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

std::string Text(TEditor &editor)
{
    return editor.SynEdit1()->text().toStdString();
}

// A project folder beside the script, with files in several letter cases, a subfolder with
// its own subfolder, a link back up the tree, a link to a file and a named pipe.
class FileImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString data = Dir(QStringLiteral("Data"));
        for (const char *name : {"b.txt", "A.txt", "ab.txt", "a_b.txt", "z.txt", "sub/c.txt", "sub/deeper/d.txt"})
            Touch(data + u'/' + QString::fromLatin1(name));
        Touch(Dir(QString()) + QStringLiteral("/readme.txt"));
        ASSERT_EQ(::symlink("..", QFile::encodeName(data + QStringLiteral("/sub/loop")).constData()), 0);
        ASSERT_EQ(::symlink("b.txt", QFile::encodeName(data + QStringLiteral("/link.txt")).constData()), 0);
        ASSERT_EQ(::mkfifo(QFile::encodeName(data + QStringLiteral("/pipe")).constData(), 0600), 0);
    }

    QString Dir(const QString &name)
    {
        const QString path = shell.Path(QStringLiteral("proj/") + name);
        QDir().mkpath(path);
        return QDir::cleanPath(path);
    }
    static void Touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        WriteBytes(path, "x");
    }

    TShellFixture shell;
};

// The lines of the folder Data, walked as Windows lists it: "A.txt" < "ab.txt" < "a_b.txt",
// the subfolder in its place, the link to a file kept, the loop, the pipe left out.
std::string DataLines(const std::string &source)
{
    std::string lines;
    for (const char *file : {"A.txt", "ab.txt", "a_b.txt", "b.txt", "link.txt"})
        lines += "Source: \"" + source + file + "\"; DestDir: \"{app}\\Data\";\n";
    lines += "Source: \"" + source + "sub\\c.txt\"; DestDir: \"{app}\\Data\\sub\";\n";
    lines += "Source: \"" + source + "sub\\deeper\\d.txt\"; DestDir: \"{app}\\Data\\sub\\deeper\";\n";
    lines += "Source: \"" + source + "z.txt\"; DestDir: \"{app}\\Data\";\n";
    return lines;
}

TEST_F(FileImport, FileAndFolderDroppedOnTheFilesPage)
{
    TMainForm &form = shell.Form();
    const QString script = shell.Write(QStringLiteral("proj/s.iss"), "[Setup]\nAppName=x\n");
    TEditor *editor = form.OpenDocument(script);
    RunCommand(form, "aaMoveFiles");
    DropOn(*editor, {QUrl::fromLocalFile(Dir(QString()) + QStringLiteral("/readme.txt")),
                     QUrl::fromLocalFile(Dir(QStringLiteral("Data"))), QUrl(QStringLiteral("https://example.com/a.txt")),
                     QUrl::fromLocalFile(shell.Path(QStringLiteral("proj/missing.txt")))});

    EXPECT_EQ(List(*editor)->model()->rowCount(), 9);
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(form.Editors().size(), 1u);
    RunCommand(form, "aaMoveScript");
    EXPECT_EQ(Text(*editor), "[Setup]\nAppName=x\n\n[Files]\nSource: \"readme.txt\"; DestDir: \"{app}\";\n"
                                 + DataLines("Data\\"));
    // One step of the undo history.
    RunCommand(form, "aaUndo");
    EXPECT_EQ(Text(*editor), "[Setup]\nAppName=x\n");
}

TEST_F(FileImport, DropOnAnotherPageDoesNothing)
{
    TMainForm &form = shell.Form();
    const QByteArray text = "[Icons]\nName: \"{group}\\a\"; Filename: \"{app}\\a.exe\"\n";
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("proj/s.iss"), text));
    RunCommand(form, "aaMoveIcons");
    DropOn(*editor, {QUrl::fromLocalFile(Dir(QString()) + QStringLiteral("/readme.txt")),
                     QUrl::fromLocalFile(Dir(QStringLiteral("Data")))});
    EXPECT_EQ(form.Editors().size(), 1u) << "no document opened";
    EXPECT_FALSE(editor->IsModified());
    RunCommand(form, "aaMoveScript");
    EXPECT_EQ(Text(*editor), text.toStdString());
}

// Called directly, as the item dialogs will: the paths are relative to the script's
// SourceDir, entries go where the section's last empty line is.
TEST_F(FileImport, ImportsRelativeToSourceDirBeforeTheSectionsEmptyLine)
{
    TMainForm &form = shell.Form();
    const QByteArray project = QFile::encodeName(Dir(QString())).replace('/', '\\');
    const QByteArray text = "[Setup]\nSourceDir = Z:" + project + "\\other\n[Files]\nSource: x\n\n[Code]\n";
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("proj/s.iss"), text));
    int end = 4;
    form.ImportFile(Dir(QString()) + QStringLiteral("/readme.txt"), 3, end);
    form.ImportFilesOf(Dir(QStringLiteral("Data")) + u'/', 3, end);
    EXPECT_EQ(end, 4 + 9);
    EXPECT_EQ(Text(*editor), text.left(text.indexOf("Source: x\n") + 10).toStdString()
                                 + "Source: \"..\\readme.txt\"; DestDir: \"{app}\";\n" + DataLines("..\\Data\\")
                                 + "\n[Code]\n");
    EXPECT_EQ(form.PathForScript(Dir(QStringLiteral("Data")) + QStringLiteral("/sub/c.txt")),
              QStringLiteral("..\\Data\\sub\\c.txt"));
}

TEST_F(FileImport, UnreadableFoldersAreSkipped)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "every folder is readable to the superuser";
    const QString locked = Dir(QStringLiteral("Data/sub/locked"));
    Touch(locked + QStringLiteral("/hidden.txt"));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("proj/s.iss"), "[Files]\n"));
    int end = 0;
    form.ImportFilesOf(Dir(QStringLiteral("Data")), 1, end);
    ::chmod(QFile::encodeName(locked).constData(), 0700);
    EXPECT_EQ(Text(*editor), "[Files]\n" + DataLines("Data\\"));
}

} // namespace
