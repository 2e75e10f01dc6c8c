// A file changed by another program while it is open: the question, its default answer
// with and without unsaved edits, and the way back after reloading.
#include "shelltestutil.h"

#include "editor.h"

#include <QDateTime>
#include <QPushButton>
#include <QTest>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

QString Text(const TEditor *editor) { return editor->SynEdit1()->text(); }

// Rewrites the file with a last-write time of its own, so that the change is seen however
// fast the test runs.
void ChangeOutside(const QString &path, const QByteArray &bytes, int seconds)
{
    WriteBytes(path, bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
}

// Answers a message box the way a hasty user does: Enter, which presses its default button.
// Notes which button that was.
TModalAnswers::TAnswer PressEnter(QMessageBox::StandardButton *defaultButton)
{
    return [defaultButton](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        *defaultButton = box->standardButton(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
    };
}

class OutsideChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = shell.Write(QStringLiteral("outside.iss"), "[Setup]\n");
        editor = shell.Form().OpenDocument(path);
        ASSERT_NE(editor, nullptr);
    }

    QString Question(bool edited) const
    {
        return path + QStringLiteral("\nは外部で編集されています。\n")
            + (edited ? QStringLiteral("読み直すと、保存していない編集内容はファイルの内容に置き換わります"
                                       "（元に戻すで戻せます）。\n")
                      : QString())
            + QStringLiteral("読み直しますか？\n");
    }

    TShellFixture shell{"[Tessarin]\nNoEditCheck=0\n"};
    QString path;
    TEditor *editor = nullptr;
};

TEST_F(OutsideChange, WithoutEditsEnterReloads)
{
    TModalAnswers answers;
    QMessageBox::StandardButton pressed = QMessageBox::NoButton;
    answers.Then(PressEnter(&pressed));
    ChangeOutside(path, "[Files]\n", 10);
    ASSERT_TRUE(WaitFor([&] { return answers.Seen().size() == 1; }));
    EXPECT_EQ(answers.Seen()[0].Text, Question(false));
    EXPECT_EQ(pressed, QMessageBox::Yes);
    EXPECT_EQ(Text(editor), QStringLiteral("[Files]\n"));
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(OutsideChange, WithEditsEnterKeepsThemAndYesCanBeUndone)
{
    QsciScintilla *pane = editor->SynEdit1();
    pane->setCursorPosition(1, 0);
    QTest::keyClicks(pane, QStringLiteral("AppName=Mine"));
    const QString mine = QStringLiteral("[Setup]\nAppName=Mine");
    ASSERT_EQ(Text(editor), mine);

    TModalAnswers answers;
    QMessageBox::StandardButton pressed = QMessageBox::NoButton;
    answers.Then(PressEnter(&pressed)).Then(Press(QMessageBox::Yes));
    ChangeOutside(path, "[Files]\n", 10);
    ASSERT_TRUE(WaitFor([&] { return answers.Seen().size() == 1; }));
    EXPECT_EQ(answers.Seen()[0].Text, Question(true));
    EXPECT_EQ(pressed, QMessageBox::No);
    EXPECT_EQ(Text(editor), mine);
    EXPECT_TRUE(editor->IsModified());

    ChangeOutside(path, "[Dirs]\n", 20);
    ASSERT_TRUE(WaitFor([&] { return answers.Seen().size() == 2; }));
    EXPECT_EQ(Text(editor), QStringLiteral("[Dirs]\n"));
    EXPECT_FALSE(editor->IsModified());

    // One undo step brings the user's text back (as edits not saved), one redo the file's.
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(editor), mine);
    EXPECT_TRUE(editor->IsModified());
    QTest::keyClick(pane, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Text(editor), QStringLiteral("[Dirs]\n"));
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(OutsideChange, ReloadCommandCanBeUndone)
{
    QsciScintilla *pane = editor->SynEdit1();
    QTest::keyClicks(pane, QStringLiteral("; mine"));
    QTest::keyClick(pane, Qt::Key_Return);
    TModalAnswers answers;
    answers.Then(Press(QMessageBox::Yes));
    RunCommand(shell.Form(), "aaReload");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(Text(editor), QStringLiteral("[Setup]\n"));

    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(editor), QStringLiteral("; mine\n[Setup]\n"));
    EXPECT_TRUE(editor->IsModified());
    EXPECT_TRUE(answers.Seen().size() == 1u) << "undoing asks nothing";
}

} // namespace
