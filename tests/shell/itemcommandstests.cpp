// The add-item and edit-item commands: when they are open, and what a dialog's OK does to
// the document (written back, read again, modified, one undo step).
#include "shelltestutil.h"

#include "editor.h"
#include "itemdialog.h"
#include "itemdialogtable.h"
#include "itempages.h"
#include "linelist.h"
#include "settingfolder.h"
#include "supporttables.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

const QByteArray Script = "[Files]\r\nSource: \"a.exe\"; DestDir: \"{app}\"\r\nSource: \"b.exe\"; DestDir: \"{app}\"\r\n"
                          "[Icons]\r\nName: \"{group}\\a\"; Filename: \"{app}\\a.exe\"\r\n";

// The order of the names sets the order of the digits in States(): the first digit is add, the
// second is edit, so "10" means add is on and edit is off.
constexpr const char *ItemCommandNames[] = {"aaAddItem", "aaEditItem"};

std::string States(TMainForm &form)
{
    return EnabledStates(form, ItemCommandNames);
}

QAbstractItemView *List(TEditor &editor)
{
    // qobject_cast yields null when the page's view is not an item view; callers that depend on a
    // list check it or run only on list pages.
    return qobject_cast<QAbstractItemView *>(editor.ItemPages().View());
}

// Answers the item dialog: sets a field and presses OK (or cancels when text is null).
TModalAnswers::TAnswer SetField(const char *param, const QString &text, QString *loaded = nullptr)
{
    // param and text are captured by value and loaded as a pointer, so the QString it points to
    // must outlive the answer. Any other dialog is rejected so that an unexpected modal cannot
    // block the test.
    return [param, text, loaded](QWidget *modal) {
        auto *dialog = qobject_cast<TItemDialog *>(modal);
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        if (loaded)
            *loaded = dialog->FieldText(param);
        // Only a null QString cancels. An empty but non-null text would still be written into the
        // field and accepted.
        if (text.isNull()) {
            dialog->reject();
            return;
        }
        dialog->SetFieldText(param, text);
        dialog->accept();
    };
}

// The command states start at "00" with no document open; only the Files list page, which has an
// item dialog, enables add, and edit also needs a current row.
TEST(ItemCommands, OpenWhereThePageHasADialogAndEditTheCurrentRow)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    EXPECT_EQ(States(form), "00");
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("i.iss"), Script));
    const std::string original = editor->Lines().Text();
    EXPECT_EQ(States(form), "00") << "script page";
    RunCommand(form, "aaMoveSetup");
    EXPECT_EQ(States(form), "00") << "a form page has no item dialog";
    RunCommand(form, "aaMoveFiles");
    EXPECT_EQ(States(form), "10");

    // A double-click edits the row: a cancel leaves everything as it was.
    QAbstractItemView *list = List(*editor);
    // Row 1 is b.exe. Having a current row is what turns edit on, giving "11".
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_EQ(States(form), "11");
    QString loaded;
    TModalAnswers answers;
    answers.Then(SetField("DestName", QString(), &loaded));
    const QRect cell = list->visualRect(list->model()->index(1, 0));
    // A double-click is a click followed by the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    // The test waits for the queued answer to be used before checking the document, because the
    // dialog opened by the double-click runs modally.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(WaitFor([&] { return answers.Left() == 0; }));
    EXPECT_FALSE(editor->IsModified());

    // OK: the entry is written back at once, the page shows it, and one undo takes it back.
    answers.Then(SetField("DestName", QStringLiteral("c.exe"), &loaded));
    RunCommand(form, "aaEditItem");
    // b.exe's line has no DestName, so the dialog loaded an empty field.
    EXPECT_EQ(loaded, QString());
    EXPECT_TRUE(editor->IsModified());
    // The edit appends the new parameter to the entry's line and ends it with a semicolon.
    EXPECT_EQ(editor->Lines().Get(2), "Source: \"b.exe\"; DestDir: \"{app}\"; DestName: \"c.exe\";");
    // Column 2 of the list shows the value as it is written in the script, with its quotes.
    EXPECT_EQ(list->model()->index(1, 2).data().toString(), QStringLiteral("\"c.exe\""));
    // After a write-back the item is no longer flagged as Changed.
    EXPECT_FALSE(editor->ItemPages().ItemList()[1]->Changed);

    // Adding puts the line under the others and shows it as a row.
    answers.Then([](QWidget *modal) {
        auto *dialog = qobject_cast<TItemDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->AddMode());
        dialog->SetFieldText("Source", QStringLiteral("d.txt"));
        dialog->SetFieldText("DestDir", QStringLiteral("{app}"));
        dialog->accept();
    });
    RunCommand(form, "aaAddItem");
    EXPECT_EQ(editor->Lines().Get(3), "Source: \"d.txt\"; DestDir: \"{app}\";");
    EXPECT_EQ(list->model()->rowCount(), 3);

    // Undo goes through the script editor, so the test switches to the script page first. The add
    // and the edit were one undo step each, so two undos restore the original text.
    RunCommand(form, "aaMoveScript");
    editor->SynEdit1()->undo();
    editor->SynEdit1()->undo();
    EXPECT_EQ(editor->Lines().Text(), original);
}

TEST(ItemCommands, EveryListPageOpensItsSectionsDialogOnTheCurrentRow)
{
    // One entry in each list section, its first parameter's value naming the section.
    struct TPage
    {
        const char *Command;
        const char *Header;
        const char *Entry;
        const char *Param;
    };
    const TPage pages[] = {
        {"aaMoveTypes", "[Types]", "Name: \"t\"; Description: \"d\"", "Name"},
        {"aaMoveComponents", "[Components]", "Name: \"c\"; Description: \"d\"", "Name"},
        {"aaMoveTasks", "[Tasks]", "Name: \"k\"; Description: \"d\"", "Name"},
        {"aaMoveDirs", "[Dirs]", "Name: \"{app}\\d\"", "Name"},
        {"aaMoveIcons", "[Icons]", "Name: \"{group}\\i\"; Filename: \"{app}\\i.exe\"", "Name"},
        {"aaMoveINI", "[INI]", "Filename: \"{app}\\a.ini\"; Section: \"S\"", "Filename"},
        {"aaMoveInstallDelete", "[InstallDelete]", "Type: files; Name: \"{app}\\x\"", "Name"},
        {"aaMoveUnInstallDelete", "[UninstallDelete]", "Type: files; Name: \"{app}\\y\"", "Name"},
        {"aaMoveLanguages", "[Languages]", "Name: \"en\"; MessagesFile: \"compiler:Default.isl\"", "Name"},
        {"aaMoveRegistry", "[Registry]", "Root: HKA; Subkey: \"Software\\R\"", "Subkey"},
        {"aaMoveRun", "[Run]", "Filename: \"{app}\\run.exe\"", "Filename"},
        {"aaMoveUninstallRun", "[UninstallRun]", "Filename: \"{app}\\un.exe\"", "Filename"},
    };
    // Each section header is followed by its single entry, in table order, so row 0 of every list
    // page is that entry.
    QByteArray script;
    for (const TPage &page : pages)
        script += QByteArray(page.Header) + "\r\n" + page.Entry + "\r\n";

    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("all.iss"), script));
    for (const TPage &page : pages) {
        RunCommand(form, page.Command);
        QAbstractItemView *list = List(*editor);
        ASSERT_NE(list, nullptr) << page.Header;
        list->setCurrentIndex(list->model()->index(0, 0));
        EXPECT_EQ(States(form), "11") << page.Header;

        // The dialog of the page's section, loaded with the row; cancelled.
        const TItemDialogData *shown = nullptr;
        QString loaded;
        TModalAnswers answers;
        answers.Then([&](QWidget *modal) {
            auto *dialog = qobject_cast<TItemDialog *>(modal);
            ASSERT_NE(dialog, nullptr) << page.Header;
            shown = &dialog->Data();
            loaded = dialog->FieldText(page.Param);
            dialog->reject();
        });
        RunCommand(form, "aaEditItem");
        ASSERT_TRUE(WaitFor([&] { return answers.Left() == 0; })) << page.Header;
        EXPECT_EQ(shown, ItemDialogFor(page.Header)) << page.Header;
        // Param names a parameter that has a value in the entry, so a non-empty field shows that
        // the row was loaded into the dialog.
        EXPECT_FALSE(loaded.isEmpty()) << page.Header;
    }
    // Every dialog was cancelled, so the document must still be unmodified.
    EXPECT_FALSE(editor->IsModified());
}

// The Check list of an entry's dialog, as the edit command opens it on the first row.
QStringList CheckChoices(TMainForm &form, TEditor &editor)
{
    RunCommand(form, "aaMoveFiles");
    QAbstractItemView *list = List(editor);
    list->setCurrentIndex(list->model()->index(0, 0));
    QStringList choices;
    TModalAnswers answers;
    answers.Then([&](QWidget *modal) {
        auto *dialog = qobject_cast<TItemDialog *>(modal);
        // combo stays null if the modal is not an item dialog or the Check field is not a combo
        // box; the loop then adds nothing and the list comes back empty.
        auto *combo = dialog ? qobject_cast<QComboBox *>(dialog->FieldWidget("Check")) : nullptr;
        for (int i = 0; combo && i < combo->count(); ++i)
            choices << combo->itemText(i);
        // The item dialog is rejected as well, so the document is left unchanged.
        if (auto *other = qobject_cast<QDialog *>(modal))
            other->reject();
    });
    RunCommand(form, "aaEditItem");
    EXPECT_TRUE(WaitFor([&] { return answers.Left() == 0; }));
    return choices;
}

TEST(ItemCommands, CheckListOffersTheSupportFunctionsTheMainWindowLoaded)
{
    // A program folder with the user's own routine table; the class table stays built-in.
    QTemporaryDir program;
    // Each row is tab-separated, giving a kind, a routine name and a return type. Only Boolean
    // functions are expected in the Check list, so OwnText (String) must not appear.
    WriteBytes(program.filePath(QStringLiteral("SupportFunctions.txt")),
               "F\tOwnCheck\tBoolean\r\nF\tOwnText\tString\r\n");
    struct TProgramFolder
    {
        // Old is read before the constructor body runs, and the destructor restores it even when
        // an assertion returns early.
        std::string Old = ProgramFolder();
        explicit TProgramFolder(const QString &folder) { SetProgramFolder(folder.toStdString()); }
        ~TProgramFolder() { SetProgramFolder(Old); }
    } programFolder(program.path());
    const QByteArray script = "[Files]\r\nSource: \"a.exe\"; DestDir: \"{app}\"\r\n[Code]\r\n"
                              "function Mine: Boolean;\r\nbegin\r\nend;\r\n";

    // ExtPascalDB=1 makes the main window read SupportFunctions.txt from the program folder.
    TShellFixture external("[Tessarin]\nNoEditCheck=1\nExtPascalDB=1\n");
    TMainForm &form = external.Form();
    EXPECT_EQ(CheckChoices(form, *form.OpenDocument(external.Write(QStringLiteral("a.iss"), script))),
              (QStringList{"Mine()", "OwnCheck()"}));
    // Only the routine table is taken from the file; the class table keeps its built-in size.
    EXPECT_EQ(form.SupportTables().Classes.size(), BuiltInSupportClasses().size());

    // Without the option the file is not read: the built-in Boolean functions follow.
    TShellFixture builtIn;
    TMainForm &plain = builtIn.Form();
    const QStringList choices = CheckChoices(plain, *plain.OpenDocument(builtIn.Write(QStringLiteral("a.iss"), script)));
    ASSERT_FALSE(choices.isEmpty());
    EXPECT_EQ(choices.front(), QStringLiteral("Mine()"));
    EXPECT_TRUE(choices.contains(QStringLiteral("IsAdmin()")));
    EXPECT_TRUE(choices.contains(QStringLiteral("WizardIsTaskSelected()")));
    EXPECT_FALSE(choices.contains(QStringLiteral("OwnCheck()")));
    // GetCmdTail returns a String, so it is left out even though it is built in.
    EXPECT_FALSE(choices.contains(QStringLiteral("GetCmdTail()"))); // a String function
}

} // namespace
