// The wizard commands of the main window: enabling, one undo step per run, Cancel.
#include "shelltestutil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <Qsci/qsciscintilla.h>

#include "editor.h"
#include "runtimeform.h"
#include "scriptwizform.h"
#include "scriptwizlinkcombo.h"

namespace {

// Commands in the order EnabledStates reports them: one character per command, 1 when enabled.
constexpr const char *kWizards[] = {"aaVB", "aaVC", "aaBDE", "aaOCX", "aaScriptWiz"};

QString Text(TEditor &editor)
{
    // The checks below expect LF line ends in this text, though the files are written with CRLF.
    return editor.SynEdit1()->text();
}

// Fills the runtime dialog's folder and presses "出力(&N)".
TModalAnswers::TAnswer OutputFolder(const QString &folder)
{
    // Any other modal window is closed so the run cannot stall on it; only the runtime wizard form
    // is filled in.
    return [folder](QWidget *modal) {
        auto *form = qobject_cast<TRuntimeWizardForm *>(modal);
        if (!form) {
            modal->close();
            return;
        }
        form->DirLabel()->setText(folder);
        // Clicking output ends the dialog with the typed folder, which the wizard then writes into
        // the script.
        form->OutputButton()->click();
    };
}

TEST(WizardCommands, EnabledOnlyWithADocument)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    // With no document open, every wizard command is disabled; opening one enables all five.
    EXPECT_EQ(EnabledStates(form, kWizards), "00000");
    form.OpenDocument(shell.Write(QStringLiteral("s.iss"), "[Setup]\r\n"));
    EXPECT_EQ(EnabledStates(form, kWizards), "11111");
}

TEST(WizardCommands, ARunIsOneUndoStepAndCancelChangesNothing)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QByteArray original = "[Setup]\r\nPrivilegesRequired=none\r\n\r\n[Code]\r\nbegin end.\r\n";
    QDir().mkpath(shell.Path(QStringLiteral("proj")));
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("proj/s.iss"), original));
    ASSERT_NE(editor, nullptr);
    QDir().mkpath(shell.Path(QStringLiteral("proj/rt")));
    // Empty files are enough: the wizard lists them from their presence in the folder.
    WriteBytes(shell.Path(QStringLiteral("proj/rt/msvbvm60.dll")), "");
    WriteBytes(shell.Path(QStringLiteral("proj/rt/comcat.dll")), "");
    const QString before = Text(*editor);
    ASSERT_TRUE(before.startsWith(QStringLiteral("[Setup]")));

    {
        TModalAnswers answers;
        // Rejecting the dialog is the Cancel path; afterwards the text and the modified flag must
        // be as before.
        answers.Then([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        RunCommand(form, "aaVB");
        // Nothing left in the queue shows the dialog did appear and took the answer.
        EXPECT_EQ(answers.Left(), 0u);
    }
    EXPECT_EQ(Text(*editor), before);
    EXPECT_FALSE(editor->IsModified());

    {
        TModalAnswers answers;
        answers.Then(OutputFolder(QStringLiteral("rt")));
        RunCommand(form, "aaVB");
        ASSERT_EQ(answers.Left(), 0u);
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].Title, QStringLiteral("VB組み込みウィザード"));
    }
    EXPECT_TRUE(editor->IsModified());
    const QString after = Text(*editor);
    // The run turns PrivilegesRequired=none into admin and creates [Files] after the [Setup]
    // block, ahead of [Code].
    EXPECT_TRUE(after.startsWith(QStringLiteral("[Setup]\nPrivilegesRequired=admin\n\n[Files]\n"))) << after.toStdString();
    EXPECT_TRUE(after.endsWith(QStringLiteral("\n[Code]\nbegin end.\n"))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("[Files]\nSource: \"rt\\msvbvm60.dll\"; DestDir: \"{sys}\"; Flags: restartreplace "
                                              "uninsneveruninstall sharedfile regserver\nSource: \"rt\\comcat.dll\"")))
        << after.toStdString();

    // One undo restores the original text and leaves nothing more to undo, so the whole run was a
    // single step.
    editor->SynEdit1()->undo();
    EXPECT_EQ(Text(*editor), before);
    EXPECT_FALSE(editor->SynEdit1()->isUndoAvailable());
}

TEST(WizardCommands, OCXFilesChosenTogetherGoBelowTheHeader)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    QDir().mkpath(shell.Path(QStringLiteral("proj")));
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("proj/s.iss"), "[Files]\r\nSource: \"old\"\r\n"));
    ASSERT_NE(editor, nullptr);
    QDir().mkpath(shell.Path(QStringLiteral("proj/ocx")));
    WriteBytes(shell.Path(QStringLiteral("proj/ocx/a.ocx")), "");
    WriteBytes(shell.Path(QStringLiteral("proj/ocx/b.ocx")), "");
    const QString before = Text(*editor);
    {
        TModalAnswers answers;
        // Choosing no file ends the OCX wizard without touching the text.
        answers.Then(ChooseFile(QString()));
        RunCommand(form, "aaOCX");
    }
    EXPECT_EQ(Text(*editor), before);
    EXPECT_FALSE(editor->IsModified());

    TModalAnswers answers;
    answers.Then([&shell](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->setDirectory(shell.Path(QStringLiteral("proj/ocx")));
        // Two quoted, space-separated names select both files at once.
        dialog->selectFile(QStringLiteral("\"a.ocx\" \"b.ocx\""));
        static_cast<QDialog *>(dialog)->accept();
    });
    RunCommand(form, "aaOCX");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].ObjectName, QStringLiteral("ocxDialog"));
    const QString flags = QStringLiteral("; DestDir: \"{sys}\"; Flags: restartreplace sharedfile regserver\n");
    // b.ocx, the last of the two chosen, stands first under the header, and the existing entry
    // stays below both.
    EXPECT_TRUE(Text(*editor).startsWith(QStringLiteral("[Files]\nSource: \"ocx\\b.ocx\"") + flags +
                                         QStringLiteral("Source: \"ocx\\a.ocx\"") + flags + QStringLiteral("Source: \"old\"")))
        << Text(*editor).toStdString();
    EXPECT_TRUE(editor->IsModified());
}

TEST(WizardCommands, ScriptWizardListsTheFilesOfTheTextAsItIsNow)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("s.iss"), "[Files]\r\n"));
    ASSERT_NE(editor, nullptr);
    // [Files] gains an entry after the document was opened.
    editor->SynEdit1()->append(QStringLiteral("Source: \"app.exe\"; DestDir: \"{app}\"; Components: main\n"));

    QStringList listed;
    TModalAnswers answers;
    answers.Then([&listed](QWidget *modal) {
        auto *wiz = qobject_cast<TScriptWiz *>(modal);
        if (!wiz) {
            modal->close();
            return;
        }
        // Row 5 is the sixth task, whose page is 6; its link combo is refilled from the editor's
        // text on each drop-down.
        wiz->TaskList()->setCurrentRow(5);
        wiz->NextButton()->click();
        TScriptWizLinkCombo *link = wiz->LinkCombo(6);
        // Showing the popup triggers the refill, so the entry appended after opening must now be
        // listed.
        link->showPopup();
        link->hidePopup();
        for (int i = 0; i < link->count(); ++i)
            listed << link->itemText(i);
        // Choosing the listed entry carries its Components value, main, into the generated [Run]
        // line.
        link->setCurrentIndex(0);
        wiz->NameField(6)->setText(QStringLiteral("run"));
        wiz->NextButton()->click();
    });
    RunCommand(form, "aaScriptWiz");
    EXPECT_EQ(answers.Left(), 0u);
    // The one entry appears as its DestDir joined to the file name.
    EXPECT_EQ(listed, QStringList{QStringLiteral("{app}\\app.exe")});
    EXPECT_TRUE(Text(*editor).contains(QStringLiteral(
        "[Run]\nFilename: \"{app}\\app.exe\"; Description: \"run\"; Flags: nowait postinstall skipifdoesntexist; Components: main;")))
        << Text(*editor).toStdString();
    EXPECT_TRUE(editor->IsModified());
}

} // namespace
