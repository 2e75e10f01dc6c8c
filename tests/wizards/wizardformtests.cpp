// The wizards' dialogs, driven as a user drives them.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "bdeform.h"
#include "runtimeform.h"
#include "scriptwizform.h"
#include "scriptwizlinkcombo.h"

namespace {

// Creates an empty file, making parent folders first; a failing ASSERT in this void helper ends
// only the helper.
void Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList Rows(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Types text into a field, replacing its contents; text that no key gives (Japanese, which an
// input method enters) goes in as the input method would put it.
void Type(QLineEdit *field, const QString &text)
{
    // Selecting everything first makes the typed text replace the old contents.
    field->selectAll();
    bool ascii = true;
    // A single character at or above 0x80 sends the whole text through insert, since keyClicks
    // only simulates keys.
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

TEST(RuntimeForm, OutputWaitsForAFolderWithRuntimeFilesAndListsThem)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("rt"));
    Touch(dir.filePath(QStringLiteral("rt/readme.txt")));
    // The dialog gets the script's folder; relative paths typed later resolve against it.
    TVBForm form(dir.path());
    form.show();
    EXPECT_FALSE(form.OutputButton()->isEnabled());
    // Every table entry is listed from the start, found or not; the VB table has six.
    EXPECT_EQ(form.FileList()->count(), 6);

    // A relative folder is the script's; it holds none of the files yet.
    Type(form.DirLabel(), QStringLiteral("rt"));
    // A folder that exists but holds no runtime file keeps output disabled and shows the note
    // naming the files.
    EXPECT_FALSE(form.OutputButton()->isEnabled());
    EXPECT_TRUE(form.MissingNote()->isVisible());
    EXPECT_TRUE(form.MissingNote()->text().startsWith(QStringLiteral("ランタイムファイルが見つかりません")));
    EXPECT_TRUE(form.MissingNote()->text().contains(QStringLiteral("msvbvm60.dll")));

    // A file arriving while the dialog is open shows when the dialog next looks.
    Touch(dir.filePath(QStringLiteral("rt/MSVBVM60.DLL")));
    // The dialog notices the new file by itself, so the test polls for up to three seconds rather
    // than checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.OutputButton()->isEnabled(); }, 3000));
    EXPECT_FALSE(form.MissingNote()->isVisible());
    const QStringList rows = Rows(form.FileList());
    // Rows keep table order, with msvbvm60 third; a found row shows the name in its on-disk case,
    // ignoring case for the match.
    EXPECT_EQ(rows.at(2), QStringLiteral("○ MSVBVM60.DLL"));
    EXPECT_EQ(rows.at(0), QStringLiteral("× asycfilt.dll（見つかりません）"));
    // Folder() returns the resolved absolute path, cleaned by QDir::cleanPath.
    EXPECT_EQ(form.Folder(), QDir::cleanPath(dir.filePath(QStringLiteral("rt"))).toStdString());

    // The Windows form a browse writes reads back as the same folder; a missing one disables.
    Type(form.DirLabel(), QStringLiteral("Z:") + QDir::toNativeSeparators(dir.filePath(QStringLiteral("rt"))).replace(u'/', u'\\'));
    EXPECT_TRUE(form.OutputButton()->isEnabled());
    Type(form.DirLabel(), dir.filePath(QStringLiteral("gone")));
    EXPECT_FALSE(form.OutputButton()->isEnabled());
    // A folder that does not exist disables output but hides the note, which is only for files
    // absent from an existing folder.
    EXPECT_FALSE(form.MissingNote()->isVisible());
}

TEST(RuntimeForm, VCListsItsOwnTable)
{
    // An empty folder string is enough to build the form and check its table.
    TVCForm form{QString()};
    EXPECT_EQ(form.windowTitle(), QStringLiteral("VC組み込みウィザード"));
    EXPECT_EQ(form.FileList()->count(), 12);
    // The second row of the twelve-entry VC table names atla.dll.
    EXPECT_TRUE(Rows(form.FileList()).at(1).contains(QStringLiteral("atla.dll")));
}

TEST(BDEForm, ToolsNotFoundAreMarkedAndTheFieldsGoToTheGenerator)
{
    QTemporaryDir dir;
    Touch(dir.filePath(QStringLiteral("BdeInst.dll")));
    Touch(dir.filePath(QStringLiteral("tools/AA.exe")));
    // The first argument maps each path; this identity lambda leaves the typed texts unchanged in
    // Input().
    TBDEForm form([](const QString &path) { return path; }, dir.path());
    form.show();
    const QString missing = QStringLiteral("見つかりません");
    // Marks follow the three tools: BdeInst.dll exists, so mark 1 is empty, while marks 0 and 2
    // show the not-found text.
    EXPECT_EQ(form.MissingMark(0)->text(), missing);
    EXPECT_EQ(form.MissingMark(1)->text(), QString());
    EXPECT_EQ(form.MissingMark(2)->text(), missing);

    Type(form.AddAliasPath(), QStringLiteral("tools\\AA.exe"));
    // Typing the path of a file that exists, in backslash form, clears its mark.
    EXPECT_EQ(form.MissingMark(2)->text(), QString());
    // A click near the left edge hits the check box indicator; it turns the box off, so it began
    // checked.
    QTest::mouseClick(form.MiniRegCheck(), Qt::LeftButton, {}, QPoint(4, form.MiniRegCheck()->height() / 2));
    EXPECT_FALSE(form.MiniRegCheck()->isChecked());
    EXPECT_EQ(form.MissingMark(0)->text(), QString()); // not used without MiniReg
    Type(form.AliasNamePath(), QStringLiteral("db"));
    Type(form.PathToDir(), QStringLiteral("{app}"));
    Type(form.BDEName(), QStringLiteral("PARADOX"));

    // Input reads the fields as they now stand; BDEInstPath holds the file name though no field
    // was typed for it.
    const TBDEWizardInput input = form.Input();
    EXPECT_FALSE(input.MiniReg);
    EXPECT_EQ(input.BDEInstPath, "BdeInst.dll");
    EXPECT_EQ(input.AddAliasPath, "tools\\AA.exe");
    EXPECT_EQ(input.AliasName, "db");
    EXPECT_EQ(input.DataDir, "{app}");
    EXPECT_EQ(input.DriverName, "PARADOX");
}

TEST(ScriptWiz, NavigationBetweenTheListAndATaskPage)
{
    TScriptWiz wiz([] { return std::string(); });
    wiz.show();
    QPushButton *next = wiz.NextButton();
    // Next does nothing with no task selected, and Back on the list page stays on page 0.
    QTest::mouseClick(next, Qt::LeftButton); // nothing selected
    EXPECT_EQ(wiz.Page(), 0);
    QTest::mouseClick(wiz.BackButton(), Qt::LeftButton);
    EXPECT_EQ(wiz.Page(), 0);

    QListWidget *tasks = wiz.TaskList();
    ASSERT_EQ(tasks->count(), 6);
    const QRect row = tasks->visualItemRect(tasks->item(3));
    // A real click on the row's centre selects task 3, whose page is 4.
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(wiz.Page(), 4);
    // On a task page, Next becomes the OK button.
    EXPECT_EQ(next->text(), QStringLiteral("OK(&O)"));
    EXPECT_TRUE(wiz.OkMode());

    QTest::mouseClick(wiz.BackButton(), Qt::LeftButton);
    EXPECT_EQ(wiz.Page(), 0);
    EXPECT_EQ(next->text(), QStringLiteral("次へ(&N)"));
    EXPECT_FALSE(wiz.OkMode());
    // Back from a task page returns to the list without closing the dialog.
    EXPECT_TRUE(wiz.isVisible());

    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, tasks->visualItemRect(tasks->item(0)).center());
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(wiz.Page(), 1);
    // Clicking near the left edge of place button 4 selects that place.
    QTest::mouseClick(wiz.PlaceButton(4), Qt::LeftButton, {}, QPoint(4, wiz.PlaceButton(4)->height() / 2));
    // Japanese text goes in through insert, as an input method would enter it.
    Type(wiz.NameField(1), QStringLiteral("アプリ"));
    QTest::mouseClick(next, Qt::LeftButton);
    // OK on a task page accepts the dialog, and Input reports the page, place and name chosen.
    EXPECT_EQ(wiz.result(), QDialog::Accepted);
    const TScriptWizInput input = wiz.Input();
    EXPECT_EQ(input.Page, 1);
    EXPECT_EQ(input.Place, 4);
    EXPECT_EQ(input.Name, "アプリ");
}

TEST(ScriptWiz, LinkListsFollowTheDocumentOnEveryDropDown)
{
    std::string text = "[Files]\r\nSource: \"a.exe\"; DestDir: \"{app}\"; Components: main\r\n";
    // The lambda captures text by reference, so later edits to it show on the next drop-down.
    TScriptWiz wiz([&text] { return text; });
    wiz.show();
    TScriptWizLinkCombo *page1 = wiz.LinkCombo(1);
    TScriptWizLinkCombo *page6 = wiz.LinkCombo(6);
    page6->showPopup();
    page6->hidePopup();
    // The first drop-down fills the list from the text: one [Files] entry, one item.
    ASSERT_EQ(page6->count(), 1);

    text += "Source: \"b.dll\"; DestDir: \"{sys}\"; Components: extra\r\n";
    page6->showPopup();
    page6->hidePopup();
    // Opening again refills the list from the text as it is now, giving two items.
    ASSERT_EQ(page6->count(), 2);
    page6->setCurrentIndex(1);
    EXPECT_EQ(page6->currentText(), QStringLiteral("{sys}\\b.dll"));
    // Choosing an entry by index marks it selected and exposes that entry's Components.
    EXPECT_TRUE(page6->ItemSelected());
    EXPECT_EQ(page6->SelectedComponents(), "extra");
    // Typed text selects nothing; a refill keeps it.
    page6->setEditText(QStringLiteral("{app}\\typed.exe"));
    EXPECT_FALSE(page6->ItemSelected());
    EXPECT_EQ(page6->SelectedComponents(), "");
    page6->showPopup();
    page6->hidePopup();
    EXPECT_EQ(page6->currentText(), QStringLiteral("{app}\\typed.exe"));

    page1->showPopup();
    page1->hidePopup();
    // Page 1 lists the file paths and then {uninstallexe}, so its third item is no file entry.
    ASSERT_EQ(page1->count(), 3);
    EXPECT_EQ(page1->itemText(2), QStringLiteral("{uninstallexe}"));
    page1->setCurrentIndex(0);
    EXPECT_EQ(page1->SelectedComponents(), ""); // page 1 keeps no entries
}

} // namespace
