// The print commands of the main window: their enabling, and that printing leaves the
// document as it was.
#include <filesystem>

#include <QPrintDialog>
#include <Qsci/qsciscintilla.h>

#include "editor.h"
#include "previewform.h"
#include "printcontroller.h"
#include "runprocess.h"
#include "scriptprinter.h"
#include "shelltestutil.h"

// Covers the enabling of the three print commands with and without a document. It also checks that
// previewing and printing a modified document keeps its text, its modified flag and its caret.
TEST(PrintCommands, EnabledWithADocumentAndLeaveItAsItWas)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const std::array<const char *, 3> names = {"aaPrintSet", "aaPrintPreview", "aaPrint"};
    form.UpdateActions();
    // One digit per name, in the order of names: without a document only print setup is enabled.
    EXPECT_EQ(EnabledStates(form, names), "100");
    EXPECT_EQ(form.Commands().Action(QStringLiteral("aaPrint"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("a.iss"), "[Setup]\r\nAppName=印刷\r\n; 三行目\r\n"));
    ASSERT_NE(editor, nullptr);
    form.UpdateActions();
    EXPECT_EQ(EnabledStates(form, names), "111");
    QsciScintilla *pane = editor->SynEdit1();
    // The edit makes the document modified and moves the caret away from the start, so any reset
    // by printing would show up.
    pane->setCursorPosition(2, 3);
    pane->insert(QStringLiteral("x"));
    const QString text = pane->text();
    const bool modified = editor->IsModified();
    ASSERT_TRUE(modified);
    int line = -1, index = -1;
    pane->getCursorPosition(&line, &index);

    auto *controller = form.findChild<TPrintController *>();
    ASSERT_NE(controller, nullptr);
    const std::string pdf = shell.Path(QStringLiteral("out.pdf")).toStdString();
    // PDF output to a file lets the print run with no printer.
    controller->Printer().setOutputFormat(QPrinter::PdfFormat);
    controller->Printer().setOutputFileName(QString::fromStdString(pdf));
    // The preview straight from the main window; its print command goes on to the print
    // dialog and prints.
    TModalAnswers answers;
    // The answers run in order. The first modal widget, the preview, triggers its print command,
    // and the second, the print dialog, is accepted. Left() being 0 shows both were used.
    answers.Then([](QWidget *w) { qobject_cast<TPreviewForm *>(w)->Command(QStringLiteral("印刷"))->trigger(); })
        .Then([](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); });
    RunCommand(form, "aaPrintPreview");
    EXPECT_EQ(answers.Left(), 0u);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(RunProcess({"pdftotext", pdf, "-"}).out.find("AppName="), std::string::npos);

    EXPECT_EQ(pane->text(), text);
    EXPECT_EQ(editor->IsModified(), modified);
    int lineAfter = -1, indexAfter = -1;
    pane->getCursorPosition(&lineAfter, &indexAfter);
    EXPECT_EQ(lineAfter, line);
    EXPECT_EQ(indexAfter, index);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(editor->SectionKind(), 0);
}
