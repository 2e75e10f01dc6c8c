// The ISSI wizard's dialogs driven as a user would, and its command on the main window.
#include "shelltestutil.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include "editor.h"
#include "editorconst.h"
#include "issifeaturepage.h"
#include "issiform.h"
#include "issiwizard.h"
#include "linelist.h"
#include "scriptpath.h"
#include "unzipform.h"

namespace {

// Paths as the main window writes them for a script in folder.
TIssiPaths PathsFor(const QString &folder)
{
    // The lambda keeps the script path as a std::string and passes each chosen native path to
    // PathForScript with it. The browse test relies on this: media/tune.mid under the folder comes
    // back as media\tune.mid. The folder itself is the second member.
    const std::string script = (folder + QStringLiteral("/s.iss")).toStdString();
    return {[script](const QString &native) {
                return QString::fromStdString(PathForScript(native.toStdString(), "", script));
            },
            folder};
}

QString Windows(const QString &native)
{
    // Gives a native path in the Windows form that the form shows and stores, so expectations
    // compare equal to IssiPath's text and to TIssiInput::IncludePath.
    return QString::fromStdString(NativeToWindowsPath(native.toStdString()));
}

void Click(QPushButton *button)
{
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failure here. Qt ignores click() on a disabled button, and the enabled check turns that
    // silent no-op into a failure naming the button.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    button->click();
}

// Answers the zip row dialog: fills the zip field (through its browse button when chooseFrom
// is given), picks a constant, and presses OK or cancels.
TModalAnswers::TAnswer FillZipRow(TModalAnswers &answers, const QString &zip, bool ok)
{
    // The answer holds answers by reference, so that TModalAnswers must outlive the dialog. The
    // picker's answer is queued from inside this answer, before the picker can open.
    return [&answers, zip, ok](QWidget *modal) {
        auto *form = qobject_cast<TUnZipForm *>(modal);
        ASSERT_NE(form, nullptr);
        form->ZipEdit()->setText(zip);
        // "sub\\" plus the {app} that the picker appends gives the "sub\\{app}" that the zip test
        // expects in column 1.
        form->DestinationEdit()->setText(QStringLiteral("sub\\"));
        // The constant picker appends the chosen constant.
        answers.Then([](QWidget *picker) {
            auto *dialog = qobject_cast<TEditorConst *>(picker);
            ASSERT_NE(dialog, nullptr);
            dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0)); // {app}
            dialog->OkButton()->click();
        });
        // After this answer returns: the answers are not polled while one runs.
        QTimer::singleShot(0, form, [form, ok] {
            // The constant button opens the picker modally, and the answer queued above handles
            // it. OK then adds the row; reject leaves the table unchanged, which is what the
            // cancelled case checks.
            form->ConstantButton()->click();
            if (ok)
                form->OkButton()->click();
            else
                form->reject();
        });
    };
}

TEST(IssiForm, FirstUseAsksForTheLibraryAndWalksThePages)
{
    QTemporaryDir dir;
    TStringLineList lines(std::vector<std::string>{"[Setup]", "AppName=x"});
    TISSIForm form(lines, PathsFor(dir.path()));
    form.show();
    // The lines hold no [ISSI] section, so the folder page is not skipped and its field starts
    // empty.
    EXPECT_FALSE(form.SectionPresent());
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_FALSE(form.BackButton()->isEnabled());

    Click(form.NextButton());
    ASSERT_EQ(form.CurrentPage(), 1);
    EXPECT_EQ(form.IssiPath()->text(), QString());

    // No _issi.isi there: "No" stays on the page, "Yes" goes on without it.
    form.IssiPath()->setText(Windows(dir.path()));
    {
        // Each TModalAnswers lives only in its block, so the answers queued there and the dialogs
        // it records stay apart from later ones. Answers are used in the order they were queued.
        TModalAnswers answers;
        answers.Then(Press(QMessageBox::No));
        Click(form.NextButton());
        ASSERT_EQ(answers.Seen().size(), 1u);
        // The message is compared in full, so any change to its wording fails here.
        EXPECT_EQ(answers.Seen()[0].Text, QStringLiteral("指定したディレクトリに _issi.isi が見つかりません。このまま続けますか？"));
        EXPECT_EQ(form.CurrentPage(), 1);
        answers.Then(Press(QMessageBox::Yes));
        Click(form.NextButton());
        EXPECT_EQ(form.CurrentPage(), 2);
    }
    Click(form.BackButton());
    ASSERT_EQ(form.CurrentPage(), 1);

    // Found in any case of its name, given in the Windows form: no question.
    WriteBytes(dir.filePath(QStringLiteral("_ISSI.ISI")), "");
    {
        TModalAnswers answers;
        Click(form.NextButton());
        // No message box opened: _ISSI.ISI in upper case is accepted for _issi.isi, with the
        // folder given in the Windows form.
        EXPECT_TRUE(answers.Seen().empty());
    }
    ASSERT_EQ(form.CurrentPage(), 2);
    // The list's 19 rows match feature pages 3 to 21, since the page is row + 3.
    EXPECT_EQ(form.PageList()->count(), 19);
    EXPECT_EQ(form.PageList()->currentRow(), 0);

    // Row 7 selects page 7 + 3 = 10.
    form.PageList()->setCurrentRow(7); // "MD5を得る"
    Click(form.NextButton());
    EXPECT_EQ(form.CurrentPage(), 10);
    EXPECT_EQ(form.NextButton()->text(), QStringLiteral("OK(&O)"));
    // Back from a feature page returns to the list on page 2, not to page 9.
    Click(form.BackButton());
    EXPECT_EQ(form.CurrentPage(), 2);
    EXPECT_EQ(form.NextButton()->text(), QStringLiteral("次へ(&N)"));
    Click(form.BackButton());
    EXPECT_EQ(form.CurrentPage(), 1);
    Click(form.BackButton());
    EXPECT_EQ(form.CurrentPage(), 0);

    // Without a feature selected, "次へ" stays on the list.
    Click(form.NextButton());
    Click(form.NextButton());
    ASSERT_EQ(form.CurrentPage(), 2);
    form.PageList()->clearSelection();
    Click(form.NextButton());
    EXPECT_EQ(form.CurrentPage(), 2);

    form.PageList()->setCurrentRow(7);
    Click(form.NextButton());
    // Feature fields are found by objectName, which is the symbol the generated line uses.
    form.FeaturePage(10)->findChild<QLineEdit *>(QStringLiteral("ISSI_GetMD5OfString"))->setText(QStringLiteral("abc"));
    // On a feature page the OK-labelled Next accepts the dialog, so result() is Accepted and
    // Input() reflects the filled page.
    Click(form.NextButton());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const TIssiInput input = form.Input();
    EXPECT_EQ(input.Page, 10);
    EXPECT_EQ(input.IncludePath, Windows(dir.path()).toStdString());
    EXPECT_EQ(IssiFeatureLines(input), std::vector<std::string>{R"(#define ISSI_GetMD5OfString "abc")"});
}

TEST(IssiForm, AnExistingSectionSkipsTheFolderPage)
{
    TStringLineList lines(std::vector<std::string>{"[ISSI]", "#define ISSI_IncludePath \"C:\\ISSI\"", "[Files]"});
    // An existing [ISSI] section fills IssiPath from its ISSI_IncludePath with the quotes removed.
    // An empty folder is enough because nothing is browsed here.
    TISSIForm form(lines, PathsFor(QString()));
    form.show();
    EXPECT_TRUE(form.SectionPresent());
    EXPECT_EQ(form.IssiPath()->text(), QStringLiteral("C:\\ISSI"));
    TModalAnswers answers;
    // Next jumps from page 0 to 2 and Back from 2 to 0. The folder page and its question are never
    // reached, which the empty Seen() confirms.
    Click(form.NextButton());
    EXPECT_EQ(form.CurrentPage(), 2);
    Click(form.BackButton());
    EXPECT_EQ(form.CurrentPage(), 0);
    EXPECT_TRUE(answers.Seen().empty());
}

TEST(IssiForm, BrowseButtonsWriteScriptPaths)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("lib/issi"));
    QDir(dir.path()).mkpath(QStringLiteral("media"));
    const QString isi = dir.filePath(QStringLiteral("lib/issi/_issi.isi"));
    const QString midi = dir.filePath(QStringLiteral("media/tune.mid"));
    const QString bmp = dir.filePath(QStringLiteral("media/top.bmp"));
    // The files are created empty; only their existence and location matter to the dialogs.
    for (const QString &file : {isi, midi, bmp})
        WriteBytes(file, "");
    TStringLineList lines;
    TISSIForm form(lines, PathsFor(dir.path()));
    form.show();

    TModalAnswers answers;
    // The folder of the chosen _issi.isi, in the Windows form.
    answers.Then(ChooseFile(isi));
    Click(form.IssiPathBrowse());
    // The field receives the folder of the chosen _issi.isi, not the file.
    EXPECT_EQ(form.IssiPath()->text(), Windows(dir.filePath(QStringLiteral("lib/issi"))));

    // Files relative to the script's folder.
    answers.Then(ChooseFile(midi));
    // Page 21's browse button is named "Browse_" plus its field's symbol.
    Click(form.FeaturePage(21)->findChild<QPushButton *>(QStringLiteral("Browse_ISSI_PlayMidi")));
    EXPECT_EQ(form.FeaturePage(21)->findChild<QLineEdit *>(QStringLiteral("ISSI_PlayMidi"))->text(),
              QStringLiteral("media\\tune.mid"));

    TIssiFeaturePage *perPage = form.FeaturePage(16);
    // Row 2 of page 16's key table is the row whose key is ISSI_wpLicense, as the expected line
    // shows.
    perPage->KeyTable()->setCurrentItem(perPage->KeyTable()->topLevelItem(2));
    answers.Then(ChooseFile(bmp));
    Click(perPage->EditButton());
    TIssiInput input;
    perPage->FillInput(input);
    EXPECT_EQ(IssiFeatureLines(input), std::vector<std::string>{R"(#define ISSI_wpLicense "media\top.bmp")"});

    // A cancelled dialog leaves the field.
    answers.Then(ChooseFile(QString()));
    Click(form.FeaturePage(21)->findChild<QPushButton *>(QStringLiteral("Browse_ISSI_PlayMidi")));
    EXPECT_EQ(form.FeaturePage(21)->findChild<QLineEdit *>(QStringLiteral("ISSI_PlayMidi"))->text(),
              QStringLiteral("media\\tune.mid"));
    // Left() of zero shows that every queued answer was used, so each expected dialog did open.
    EXPECT_EQ(answers.Left(), 0u);
}

TEST(IssiForm, ZipRowsThroughTheRowDialogUpToTwenty)
{
    TStringLineList lines;
    TISSIForm form(lines, PathsFor(QString()));
    form.show();
    TIssiFeaturePage *page = form.FeaturePage(6);
    QTreeWidget *table = page->ZipTable();
    // With no rows there is nothing to delete, so Delete starts disabled.
    EXPECT_FALSE(page->DeleteButton()->isEnabled());

    TModalAnswers answers;
    answers.Then(FillZipRow(answers, QStringLiteral("a.zip"), false));
    Click(page->AddButton());
    EXPECT_EQ(table->topLevelItemCount(), 0);

    answers.Then(FillZipRow(answers, QStringLiteral("a.zip"), true));
    Click(page->AddButton());
    ASSERT_EQ(table->topLevelItemCount(), 1);
    EXPECT_EQ(table->topLevelItem(0)->text(0), QStringLiteral("a.zip"));
    EXPECT_EQ(table->topLevelItem(0)->text(1), QStringLiteral("sub\\{app}"));

    // Rows 2 to 20 join row 1, making 20. At that limit Add is disabled, so Click would fail on
    // any further attempt.
    for (int i = 2; i <= 20; ++i) {
        answers.Then(FillZipRow(answers, QStringLiteral("%1.zip").arg(i), true));
        Click(page->AddButton());
    }
    EXPECT_EQ(table->topLevelItemCount(), 20);
    EXPECT_FALSE(page->AddButton()->isEnabled());

    // "削除" removes the current row and gives "追加" back.
    table->setCurrentItem(table->topLevelItem(0));
    Click(page->DeleteButton());
    EXPECT_EQ(table->topLevelItemCount(), 19);
    // Deleting row 0 shifts "2.zip" to the top.
    EXPECT_EQ(table->topLevelItem(0)->text(0), QStringLiteral("2.zip"));
    EXPECT_TRUE(page->AddButton()->isEnabled());
    // Each FillZipRow queues a picker answer too, so zero left means every row dialog and every
    // picker opened.
    EXPECT_EQ(answers.Left(), 0u);
}

TEST(IssiForm, BatchScriptsRelativeToTheFolderUpToFifty)
{
    QTemporaryDir dir;
    TStringLineList lines;
    TISSIForm form(lines, PathsFor(dir.path()));
    form.show();
    TIssiFeaturePage *page = form.FeaturePage(8);
    // The batch folder is set before AddScripts because scripts are listed relative to it:
    // src/sub/b.iss becomes sub\b.iss.
    page->findChild<QLineEdit *>(QStringLiteral("ISSI_Batch"))->setText(Windows(dir.filePath(QStringLiteral("src"))));
    page->AddScripts({dir.filePath(QStringLiteral("src/a.iss")), dir.filePath(QStringLiteral("src/sub/b.iss"))});
    ASSERT_EQ(page->ScriptList()->count(), 2);
    EXPECT_EQ(page->ScriptList()->item(1)->text(), QStringLiteral("sub\\b.iss"));

    // "削除" removes every selected script.
    page->ScriptList()->item(0)->setSelected(true);
    page->ScriptList()->item(1)->setSelected(true);
    Click(page->DeleteButton());
    EXPECT_EQ(page->ScriptList()->count(), 0);

    // Past the limit the rest is left out, and the user is told.
    QStringList many;
    // 53 scripts go to an empty list: 50 are kept in order, so item 49 is 49.iss. The remaining 3
    // are dropped, and the message opens with that count.
    for (int i = 0; i < 53; ++i)
        many << dir.filePath(QStringLiteral("src/%1.iss").arg(i));
    TModalAnswers answers;
    // Answers the message box that reports the dropped scripts.
    answers.Then(Press(QMessageBox::Ok));
    page->AddScripts(many);
    EXPECT_EQ(page->ScriptList()->count(), 50);
    EXPECT_EQ(page->ScriptList()->item(49)->text(), QStringLiteral("49.iss"));
    EXPECT_FALSE(page->AddButton()->isEnabled());
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].Text.startsWith(QStringLiteral("3ファイルは追加できませんでした。")));
}

// Drives the wizard from its welcome page to feature page, lets fill set its fields, and
// presses OK there.
TModalAnswers::TAnswer RunWizard(int page, std::function<void(TISSIForm &)> fill, bool cancel = false)
{
    // The work is deferred to the event loop because the folder question on page 1 must be
    // answered by the next queued answer. That cannot happen while this answer is running. The
    // list row is page - 3, so page 7 is row 4.
    return [page, fill, cancel](QWidget *modal) {
        auto *form = qobject_cast<TISSIForm *>(modal);
        ASSERT_NE(form, nullptr);
        // After this answer returns, so that the folder question is answered in turn.
        QTimer::singleShot(0, form, [form, page, fill, cancel] {
            while (form->CurrentPage() < 2)
                form->NextButton()->click();
            form->PageList()->setCurrentRow(page - 3);
            form->NextButton()->click();
            ASSERT_EQ(form->CurrentPage(), page);
            fill(*form);
            // fill runs before the cancel, so a cancelled run still has edited fields that must
            // not reach the script.
            if (cancel)
                form->reject();
            else
                form->NextButton()->click();
        });
    };
}

TEST(IssiCommand, WritesOneUndoStepAndCancelChangesNothing)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    // EnabledStates gives one "0" or "1" per command name. aaISSI is off with no document open and
    // on once a script is open.
    const char *const names[] = {"aaISSI"};
    EXPECT_EQ(EnabledStates(form, names), "0");

    const QByteArray script = "[Setup]\r\nAppName=x\r\n\r\n[Code]\r\nbegin end.\r\n";
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("s.iss"), script));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(EnabledStates(form, names), "1");
    const std::string original = editor->Lines().Text();

    TModalAnswers answers;
    // The wizard's answer comes first and the folder question's Yes second, matching the order in
    // which the modals open. Rejecting the wizard leaves the text and the modified flag as they
    // were.
    answers.Then(RunWizard(7, [](TISSIForm &f) {
        f.FeaturePage(7)->findChild<QLineEdit *>(QStringLiteral("ISSI_CreateDir"))->setText(QStringLiteral("x"));
    }, true));
    answers.Then(Press(QMessageBox::Yes));
    RunCommand(form, "aaISSI");
    EXPECT_EQ(editor->Lines().Text(), original);
    EXPECT_FALSE(editor->IsModified());

    // The folder question comes first (none there), answered Yes.
    answers.Then(RunWizard(7, [&](TISSIForm &f) {
        f.FeaturePage(7)->findChild<QLineEdit *>(QStringLiteral("ISSI_CreateDir"))->setText(QStringLiteral("data"));
    }));
    answers.Then(Press(QMessageBox::Yes));
    RunCommand(form, "aaISSI");
    EXPECT_EQ(answers.Left(), 0u);
    // The new section sits after [Setup]'s blank line and before [Code], with a blank line on each
    // side. The include path is empty because the folder page kept its empty field.
    EXPECT_EQ(editor->Lines().Text(), "[Setup]\r\nAppName=x\r\n\r\n[ISSI]\r\n#define ISSI_CreateDir \"data\"\r\n\r\n"
                                      ";Inno Setup Script Includeの位置\"\r\n#define ISSI_IncludePath \"\"\r\n"
                                      "#include ISSI_IncludePath+\"\\_issi.isi\"\r\n\r\n[Code]\r\nbegin end.\r\n");
    EXPECT_TRUE(editor->IsModified());

    // A second run goes straight to the list and keeps the include lines.
    answers.Then(RunWizard(20, [](TISSIForm &f) {
        EXPECT_TRUE(f.SectionPresent());
        f.FeaturePage(20)->findChild<QCheckBox *>(QStringLiteral("ISSI_PlayWavLoop"))->setChecked(true);
    }));
    RunCommand(form, "aaISSI");
    EXPECT_NE(editor->Lines().Text().find("[ISSI]\r\n#define ISSI_PlayWav \"\"\r\n#define ISSI_PlayWavLoop\r\n"
                                          "#define ISSI_CreateDir"),
              std::string::npos);

    // Two undos restore the original, so each completed run is one undo step and the cancelled run
    // added none.
    editor->SynEdit1()->undo();
    editor->SynEdit1()->undo();
    EXPECT_EQ(editor->Lines().Text(), original);
    // Five modals: wizard and question twice, then the wizard alone.
    EXPECT_EQ(answers.Seen().size(), 5u);
}

} // namespace
