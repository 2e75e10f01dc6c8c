// Typing right after a document opens or comes forward reaches its text.
#include "shelltestutil.h"

#include "editor.h"

#include <QFileDialog>
#include <QTest>
#include <QWindow>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

// Types as the keyboard does: into the window, which hands the keys to its focus widget.
void TypeIntoWindow(TMainForm &form, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(form.windowHandle(), *c);
}

TEST(Focus, TypingAfterOpeningReachesTheText)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString a = shell.Write(QStringLiteral("a.iss"), "[Setup]\n");
    const QString b = shell.Write(QStringLiteral("b.iss"), "[Files]\n");

    // Handed over: the command line, a drop, a second start.
    form.OpenDroppedFiles({a});
    TypeIntoWindow(form, "x");
    EXPECT_EQ(form.Editors()[0]->SynEdit1()->text(), QStringLiteral("x[Setup]\n"));

    // Chosen in the open dialog.
    TModalAnswers answers;
    answers.Then([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(shell.Path(QString()));
        dialog->selectFile(QStringLiteral("b.iss"));
        static_cast<QDialog *>(dialog)->accept();
    });
    RunCommand(form, "aaOpen");
    ASSERT_EQ(form.Editors().size(), 2u);
    TypeIntoWindow(form, "y");
    EXPECT_EQ(form.Editors()[1]->SynEdit1()->text(), QStringLiteral("y[Files]\n"));

    // A new document.
    RunCommand(form, "aaNewFile");
    TypeIntoWindow(form, "z");
    EXPECT_EQ(form.ActiveEditor()->SynEdit1()->text(), QStringLiteral("z"));
}

TEST(Focus, DocumentBroughtForwardTakesTheTyping)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *first = form.OpenDocument(shell.Write(QStringLiteral("1.iss"), "1"));
    TEditor *second = form.OpenDocument(shell.Write(QStringLiteral("2.iss"), "2"));
    ASSERT_EQ(form.ActiveEditor(), second);

    RunCommand(form, "aaNext"); // around to the first
    ASSERT_EQ(form.ActiveEditor(), first);
    TypeIntoWindow(form, "a");
    EXPECT_EQ(first->SynEdit1()->text(), QStringLiteral("a1"));

    // Split, with the lower pane the last one typed in: that pane takes the typing again.
    first->Split(Qt::Vertical);
    first->SynEdit2()->setFocus();
    RunCommand(form, "aaBack");
    ASSERT_EQ(form.ActiveEditor(), second);
    RunCommand(form, "aaNext");
    EXPECT_EQ(form.focusWidget(), first->SynEdit2());
    TypeIntoWindow(form, "b");
    EXPECT_EQ(first->SynEdit1()->text(), QStringLiteral("ab1"));
    EXPECT_EQ(second->SynEdit1()->text(), QStringLiteral("2"));
}

} // namespace
