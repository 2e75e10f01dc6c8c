// Files the program does not open, from every way a file reaches it: what is not a regular
// file (a FIFO would block the window for ever) and what is larger than the limit.
#include "shelltestutil.h"

#include "editor.h"
#include "filebytes.h"
#include "watchdog.h"

#include <QFileDialog>
#include <QMenu>

#include <Qsci/qsciscintilla.h>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Each test gets a FIFO, a file one byte over MaxFileBytes and an ordinary file, all in the
// shell's folder.
class RefusedFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fifo = shell.Path(QStringLiteral("pipe.iss"));
        // Opening a named pipe for reading waits until something writes to it, which is why the
        // tests below run under a watchdog.
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        large = shell.Write(QStringLiteral("large.iss"), "[Setup]\n");
        // Sparse: one byte over the limit without taking the room.
        ASSERT_EQ(::truncate(QFile::encodeName(large).constData(), static_cast<off_t>(MaxFileBytes + 1)), 0);
        good = shell.Write(QStringLiteral("good.iss"), "[Setup]\n");
    }

    QString FifoMessage() const { return fifo + QStringLiteral("\nは通常のファイルではないため開けません。"); }
    QString LargeMessage() const
    {
        // The limit is shown in whole MB, by integer division of MaxFileBytes by 1024 * 1024.
        return large + QStringLiteral("\nは大きすぎるため開けません（上限 %1 MB）。").arg(MaxFileBytes / (1024 * 1024));
    }

    // Fills the open dialog with one file of the test folder.
    TModalAnswers::TAnswer OpenFile(const QString &path) const
    {
        // The path is captured by value because the answer runs later, when the dialog opens.
        return [path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QFileInfo(path).path());
            dialog->selectFile(QFileInfo(path).fileName());
            static_cast<QDialog *>(dialog)->accept();
        };
    }

    TShellFixture shell;
    QString fifo;
    QString large;
    QString good;
};

// The command line, a second start and a drop all hand their files to the window this way.
TEST_F(RefusedFiles, HandedOverFilesAreRefusedAndTheOthersOpen)
{
    TMainForm &form = shell.Form();
    TModalAnswers answers;
    // One OK for each refused file's message, in the order the files are handed over.
    answers.Then(Press(QMessageBox::Ok)).Then(Press(QMessageBox::Ok));
    {
        // The watchdog is given ten seconds and the FIFO's path; Fired() afterwards tells whether
        // the open got stuck.
        TWatchdog watchdog("opening the files", std::chrono::seconds(10), QFile::encodeName(fifo).toStdString(),
                           TWatchdog::TOnFire::Release);
        form.OpenDroppedFiles({fifo, large, good});
        EXPECT_FALSE(watchdog.Fired()) << "opening the FIFO blocked";
    }
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[0].Text, FifoMessage());
    EXPECT_EQ(answers.Seen()[1].Text, LargeMessage());
    // Only the good file opens, and only it enters the recent list: a refused file leaves no
    // entry.
    ASSERT_EQ(form.Editors().size(), 1u);
    EXPECT_EQ(form.Editors()[0]->FileName(), good);
    EXPECT_EQ(form.RecentFiles().Paths(), std::vector<std::string>{good.toStdString()});
}

TEST_F(RefusedFiles, OpenDialog)
{
    TMainForm &form = shell.Form();
    // Each pass has its own answers: first the open dialog, then the OK for the refusal, which is
    // why the message is Seen()[1].
    for (const auto &[path, message] : {std::pair{fifo, FifoMessage()}, std::pair{large, LargeMessage()}}) {
        TModalAnswers answers;
        answers.Then(OpenFile(path)).Then(Press(QMessageBox::Ok));
        TWatchdog watchdog("opening the files", std::chrono::seconds(10), QFile::encodeName(fifo).toStdString(),
                           TWatchdog::TOnFire::Release);
        RunCommand(form, "aaOpen");
        EXPECT_FALSE(watchdog.Fired()) << "opening the FIFO blocked";
        ASSERT_EQ(answers.Seen().size(), 2u) << path.toStdString();
        EXPECT_EQ(answers.Seen()[1].Text, message);
    }
    // Neither refused file opened an editor or went into the recent list.
    EXPECT_TRUE(form.Editors().empty());
    EXPECT_TRUE(form.RecentFiles().Paths().empty());
}

TEST_F(RefusedFiles, RecentFilesShowOnlyRegularFilesAndRefuseALargeOne)
{
    TMainForm &form = shell.Form();
    form.RecentFiles().MoveToTop(fifo.toStdString());
    form.RecentFiles().MoveToTop(large.toStdString());
    auto *menu = form.findChild<QMenu *>(QStringLiteral("RecentMenu"));
    ASSERT_NE(menu, nullptr);
    // Emitting aboutToShow builds the menu: the FIFO is left out as no regular file, while the
    // large file still shows, with its full path as status tip, and is refused only when
    // triggered.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->statusTip(), large);

    TModalAnswers answers;
    answers.Then(Press(QMessageBox::Ok));
    menu->actions()[0]->trigger();
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].Text, LargeMessage());
    EXPECT_TRUE(form.Editors().empty());
}

TEST_F(RefusedFiles, ReloadOfAFileGrownTooLargeKeepsTheText)
{
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(good);
    ASSERT_NE(editor, nullptr);
    // The open file is grown past the limit after it was loaded.
    ASSERT_EQ(::truncate(QFile::encodeName(good).constData(), static_cast<off_t>(MaxFileBytes + 1)), 0);

    TModalAnswers answers;
    // Yes answers the reload question, OK the message that the file is too large.
    answers.Then(Press(QMessageBox::Yes)).Then(Press(QMessageBox::Ok));
    RunCommand(form, "aaReload");
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[1].Text.startsWith(good + QStringLiteral("\nは大きすぎるため開けません")));
    // The failed reload leaves the text and its unmodified state as they were.
    EXPECT_EQ(editor->SynEdit1()->text(), QStringLiteral("[Setup]\n"));
    EXPECT_FALSE(editor->IsModified());
}

} // namespace
