// The question on quitting with modified documents.
#include "shelltestutil.h"

#include "closeform.h"
#include "editor.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

// Two modified documents with files and, when asked, one untitled modified document.
class Quitting : public ::testing::Test
{
protected:
    // Writes both files with one byte each, then types "x" at the start of each document. Both are
    // modified, and saving them would write "x1" and "x2", so a later "1" or "2" on disk shows
    // that a document was not saved.
    void SetUp() override
    {
        first = shell.Write(QStringLiteral("first.iss"), "1");
        second = shell.Write(QStringLiteral("second.iss"), "2");
        for (const QString &path : {first, second})
            QTest::keyClicks(shell.Form().OpenDocument(path)->SynEdit1(), QStringLiteral("x"));
    }

    // Presses a button of the close form, after selecting rows when given.
    static TModalAnswers::TAnswer CloseForm(const char *button, std::vector<int> rows = {}, bool select = false)
    {
        // The answer captures the button name and rows by value, so it stays valid after CloseForm
        // returns and runs only when the modal comes up during close().
        return [button, rows, select](QWidget *modal) {
            auto *form = qobject_cast<TCloseForm *>(modal);
            // A modal that is not the close form is only closed, so the test goes on and its
            // checks on Seen() show what came instead.
            if (!form) {
                modal->close();
                return;
            }
            auto *list = form->findChild<QListWidget *>(QStringLiteral("fileList"));
            // Without select the form's own selection stands, which is every row. With select and
            // no rows, nothing stays selected.
            if (select) {
                list->clearSelection();
                for (int row : rows)
                    list->item(row)->setSelected(true);
            }
            // The button is looked up by object name, such as okButton, dontSaveButton or
            // cancelButton.
            form->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        };
    }

    // Owns the main window and the folder the files are written to. first and second hold the full
    // paths that Write returns.
    TShellFixture shell;
    QString first;
    QString second;
};

TEST(QuittingUnmodified, AsksNothing)
{
    // Its document is opened but not edited, so closing has nothing to ask.
    TShellFixture clean;
    clean.Form().OpenDocument(clean.Write(QStringLiteral("clean.iss"), "c"));
    // No answers are queued. Any modal would still be recorded in Seen(), so an empty Seen()
    // proves that none appeared.
    TModalAnswers answers;
    EXPECT_TRUE(clean.Form().close());
    EXPECT_TRUE(answers.Seen().empty());
}

TEST_F(Quitting, FormListsTheModifiedDocumentsAllSelected)
{
    TModalAnswers answers;
    QStringList listed;
    bool allSelected = false;
    answers.Then([&](QWidget *modal) {
        auto *list = modal->findChild<QListWidget *>(QStringLiteral("fileList"));
        for (int row = 0; row < list->count(); ++row)
            listed.append(list->item(row)->text());
        // True only when the selected count equals the row count. The listed check guards against
        // a trivially true result on an empty list.
        allSelected = list->selectedItems().size() == list->count();
        modal->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    });
    // Cancel makes close() return false, so the window refuses to quit.
    EXPECT_FALSE(shell.Form().close());
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].Title, QStringLiteral("全て閉じる"));
    // Rows show the full paths in the order the documents were opened.
    EXPECT_EQ(listed, (QStringList{first, second}));
    EXPECT_TRUE(allSelected);
}

TEST_F(Quitting, CancelKeepsTheProgramAndTheDocuments)
{
    TModalAnswers answers;
    answers.Then(CloseForm("cancelButton"));
    EXPECT_FALSE(shell.Form().close());
    EXPECT_TRUE(shell.Form().isVisible());
    ASSERT_EQ(shell.Form().Editors().size(), 2u);
    // The edit survives the cancelled quit.
    EXPECT_TRUE(shell.Form().Editors()[0]->IsModified());
}

TEST_F(Quitting, DontSaveQuitsWithoutAskingEachDocument)
{
    TModalAnswers answers;
    answers.Then(CloseForm("dontSaveButton"));
    EXPECT_TRUE(shell.Form().close());
    // A single modal: Don't Save skips every per-document question, and neither file is written.
    EXPECT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(ReadBytes(first), QByteArray("1"));
    EXPECT_EQ(ReadBytes(second), QByteArray("2"));
}

TEST_F(Quitting, OkSavesOnlyTheSelectedDocuments)
{
    TModalAnswers answers;
    // Row 1 alone is selected. Only the second document is saved, yet the program still quits and
    // the first edit is dropped.
    answers.Then(CloseForm("okButton", {1}, true));
    EXPECT_TRUE(shell.Form().close());
    EXPECT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(ReadBytes(first), QByteArray("1"));
    EXPECT_EQ(ReadBytes(second), QByteArray("x2"));
}

TEST_F(Quitting, SelectNoneThenOkSavesNothing)
{
    TModalAnswers answers;
    answers.Then([](QWidget *modal) {
        // Select None followed by OK behaves like Don't Save: the program quits and nothing is
        // written.
        modal->findChild<QPushButton *>(QStringLiteral("selectNoneButton"))->click();
        modal->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    EXPECT_TRUE(shell.Form().close());
    EXPECT_EQ(ReadBytes(first), QByteArray("1"));
    EXPECT_EQ(ReadBytes(second), QByteArray("2"));
}

TEST_F(Quitting, OkAsksANameForAnUntitledDocument)
{
    // A third, untitled document is modified. CloseForm("okButton") keeps the default all-rows
    // selection, so it is saved too and needs a name.
    QTest::keyClicks(shell.Form().OpenDocument(QString())->SynEdit1(), QStringLiteral("new"));
    const QString named = shell.Path(QStringLiteral("named.iss"));
    TModalAnswers answers;
    // Answers are used in the order they are queued: the close form first, then the save dialog
    // for the untitled document.
    answers.Then(CloseForm("okButton")).Then(ChooseFile(named));
    EXPECT_TRUE(shell.Form().close());
    EXPECT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(ReadBytes(first), QByteArray("x1"));
    EXPECT_EQ(ReadBytes(named), QByteArray("new"));
}

TEST_F(Quitting, CancelledSaveAsKeepsTheProgramAndTheDocument)
{
    TEditor *untitled = shell.Form().OpenDocument(QString());
    QTest::keyClicks(untitled->SynEdit1(), QStringLiteral("new"));
    TModalAnswers answers;
    // An empty path cancels the save dialog, and that cancel refuses the quit.
    answers.Then(CloseForm("okButton")).Then(ChooseFile(QString()));
    EXPECT_FALSE(shell.Form().close());
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[1].ObjectName, QStringLiteral("saveDialog"));
    EXPECT_TRUE(shell.Form().isVisible());
    ASSERT_EQ(shell.Form().Editors().size(), 3u);
    EXPECT_EQ(untitled->SynEdit1()->text(), QStringLiteral("new"));
    EXPECT_TRUE(untitled->IsModified());
    // The closing-all mark must be cleared after the cancel. Otherwise this document would later
    // close without a question, as the message says.
    EXPECT_FALSE(untitled->ClosingAll()) << "it would close unasked later";
    EXPECT_EQ(ReadBytes(first), QByteArray("x1")); // the others were saved all the same
}

TEST_F(Quitting, FailedSaveKeepsTheProgramRunning)
{
    // A character that CP932 cannot hold makes the save of this document fail.
    const QString sjis = shell.Write(QStringLiteral("sjis.iss"), "\x93\xfa\x96\x7b");
    // The emoji is inserted into a file read as CP932, so this document's save fails.
    shell.Form().OpenDocument(sjis)->SynEdit1()->insert(QStringLiteral("😀"));

    TModalAnswers answers;
    // The second modal is the failure message, dismissed with OK.
    answers.Then(CloseForm("okButton")).Then(Press(QMessageBox::Ok));
    EXPECT_FALSE(shell.Form().close());
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[1].Text.startsWith(QStringLiteral("保存に失敗しました")));
    EXPECT_EQ(ReadBytes(first), QByteArray("x1")); // the others were saved all the same
    // The failed document's file keeps its original bytes, and all three windows stay open.
    EXPECT_EQ(ReadBytes(sjis), QByteArray("\x93\xfa\x96\x7b"));
    EXPECT_EQ(shell.Form().Editors().size(), 3u);
}

} // namespace
