// The directive forms of the document window: the [Setup], [LangOptions] and [Tessarin]
// forms, filled from the text and writing back only what the user changed, and their helpers.
#include <deque>
#include <functional>

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include "appsettings.h"
#include "calculatorbutton.h"
#include "colourbutton.h"
#include "corpusmanifest.h"
#include "directiveform.h"
#include "editorconst.h"
#include "editortestsupport.h"
#include "formcombobox.h"
#include "formpages.h"
#include "formscrollarea.h"
#include "langidform.h"
#include "linelist.h"
#include "scriptpath.h"
#include "setupformhelpers.h"

namespace {

// These kind numbers select the [Setup], [LangOptions] and [Tessarin] forms for ShowSectionPage
// and Form.
constexpr int SetupKind = 1, LangOptionsKind = 14, PrivateKind = 18;

// Answers the modal dialogs that open while it lives, in order, one answer each; a dialog
// without an answer left is rejected, so that nothing can hang a test.
class TDialogAnswers
{
public:
    using TAnswer = std::function<void(QWidget *)>;

    // A modal dialog runs its own event loop, and this 5 ms timer keeps firing inside it. That
    // lets each newly shown modal be answered from the queue.
    explicit TDialogAnswers(std::initializer_list<TAnswer> answers) : m_answers(answers)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // m_handled keeps a dialog from being handled again on later ticks. A missing or
            // hidden modal is skipped.
            if (!modal || !modal->isVisible() || modal == m_handled)
                return;
            m_handled = modal;
            ++m_seen;
            // With no answers left, the extra dialog still counts in Seen and is rejected, so Seen
            // can exceed the number of answers.
            if (m_answers.empty()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                return;
            }
            // The answer is popped before it runs. A dialog that the answer itself opens is
            // therefore given the following answer.
            const TAnswer answer = m_answers.front();
            m_answers.pop_front();
            answer(modal);
        });
        m_timer.start();
    }

    int Seen() const { return m_seen; }

private:
    QTimer m_timer;
    std::deque<TAnswer> m_answers;
    // QPointer turns null when the handled dialog is deleted, so a later dialog at the same
    // address is not taken for it.
    QPointer<QWidget> m_handled;
    // Counts every modal dialog seen, whether it was answered or rejected.
    int m_seen = 0;
};

class FormPages : public EditorFixture
{
protected:
    // Writes text to name under the test folder, loads it into an exposed window and shows the
    // kind's page. EXPECT is used here because a fatal ASSERT cannot return a value.
    std::unique_ptr<TEditor> Open(const QByteArray &text, int kind, const QString &name = QStringLiteral("a.iss"))
    {
        auto editor = MakeEditor();
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        EXPECT_TRUE(editor->LoadFromFile(WriteFile(name, text)));
        editor->ShowSectionPage(kind);
        return editor;
    }

    static TDirectiveForm &Form(TEditor &editor, int kind) { return editor.FormPages().Form(kind); }

    // Switching to the script page makes the form write its changes, so the returned text includes
    // them.
    static std::string Text(TEditor &editor)
    {
        editor.ShowScriptPage();
        return editor.Lines().Text();
    }

    // Shows the tab of the [Setup] form that holds the field.
    static void ShowTabOf(TEditor &editor, std::string_view name)
    {
        TDirectiveForm &form = Form(editor, SetupKind);
        QTabWidget *tabs = form.Tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(form.Control(name))) {
                tabs->setCurrentIndex(i);
                break;
            }
        }
        ASSERT_TRUE(form.Control(name)->isVisible()) << name;
    }

    // Selecting all and deleting replaces the field's contents instead of appending to them.
    static void TypeInto(QLineEdit *line, const QString &text)
    {
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        TypeText(line, text);
    }

    // Opens a drop-down and clicks the entry with that text.
    static void PickEntry(QComboBox *combo, const QString &text)
    {
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        ASSERT_TRUE(WaitVisible(view));
        const int row = combo->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_FALSE(view->isVisible());
    }

    // Clicks the menu entry with that text in the pop-up menu shown.
    static void ClickMenuEntry(const QString &text)
    {
        // The menu opened by a helper button is the application's active popup widget.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu open";
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        FAIL() << "no entry " << text.toStdString();
    }

    // Polls at most 200 times at 5 ms each, about one second, for the widget to show.
    static bool WaitVisible(QWidget *widget)
    {
        for (int i = 0; i < 200 && !widget->isVisible(); ++i)
            QTest::qWait(5);
        return widget->isVisible();
    }
};

// What the user changed is written; every other line, and every directive left at what the
// script says, stays as it was.
TEST_F(FormPages, CommitWritesOnlyTheFieldsTheUserChanged)
{
    // With Bool set to 1 a checked box is written as True (see Encryption below). DropDownList
    // makes fixed lists pick-only.
    m_settings.Bool = 1;
    m_settings.DropDownList = true;
    // The script mixes a comment, a directive inside #ifdef, spaces around "=" and CRLF endings.
    // Each of these must come through untouched.
    auto editor = Open("[Setup]\r\n"
                       "AppName=Old\r\n"
                       "; keep me\r\n"
                       "Compression=lzma2\r\n"
                       "InternalCompressLevel=max\r\n"
                       "#ifdef X\r\n"
                       "Encryption=no\r\n"
                       "#endif\r\n"
                       "AppVerName = Old 1.0\r\n"
                       "PrivilegesRequired=lowest\r\n"
                       "CreateAppDir=yes\r\n"
                       "[Files]\r\n"
                       "Source: a.exe; DestDir: {app}\r\n",
                       SetupKind);
    TDirectiveForm &form = Form(*editor, SetupKind);
    EXPECT_FALSE(editor->IsModified()) << "showing the form is no edit";
    // The field keeps the space after "=", " Old 1.0", so writing it back reproduces the line.
    EXPECT_EQ(form.LineEdit("AppVerName")->text(), " Old 1.0");

    TypeInto(form.LineEdit("AppName"), QStringLiteral("新しい名前"));
    ShowTabOf(*editor, "Encryption");
    QTest::mouseClick(form.CheckBox("Encryption"), Qt::LeftButton);
    ShowTabOf(*editor, "InternalCompressLevel");
    PickEntry(form.Combo("InternalCompressLevel"), QStringLiteral("ultra"));
    EXPECT_TRUE(editor->IsModified());

    // Changed lines are rewritten in place. Encryption=no inside #ifdef is left alone, and a new
    // Encryption line goes right after [Setup].
    const std::string expected = "[Setup]\r\n"
                                 "Encryption=True\r\n"
                                 "AppName=新しい名前\r\n"
                                 "; keep me\r\n"
                                 "Compression=lzma2\r\n"
                                 "InternalCompressLevel=ultra\r\n"
                                 "#ifdef X\r\n"
                                 "Encryption=no\r\n"
                                 "#endif\r\n"
                                 "AppVerName = Old 1.0\r\n"
                                 "PrivilegesRequired=lowest\r\n"
                                 "CreateAppDir=yes\r\n"
                                 "[Files]\r\n"
                                 "Source: a.exe; DestDir: {app}\r\n";
    EXPECT_EQ(Text(*editor), expected);

    // A field put back as the script has it writes nothing, even where a rewrite would
    // remove a line at its default.
    editor->ShowSectionPage(SetupKind);
    ShowTabOf(*editor, "CreateAppDir");
    QTest::mouseClick(form.CheckBox("CreateAppDir"), Qt::LeftButton);
    QTest::mouseClick(form.CheckBox("CreateAppDir"), Qt::LeftButton);
    ShowTabOf(*editor, "AppVerName");
    TypeInto(form.LineEdit("AppVerName"), QStringLiteral(" Old 1.0"));
    EXPECT_EQ(Text(*editor), expected);

    // Back to the default: the line goes.
    editor->ShowSectionPage(SetupKind);
    ShowTabOf(*editor, "InternalCompressLevel");
    PickEntry(form.Combo("InternalCompressLevel"), QStringLiteral("normal"));
    EXPECT_EQ(Text(*editor).find("InternalCompressLevel"), std::string::npos);
}

// With Bool set to 2 a checked box is written as 1. The missing [Tessarin] section is added before
// [Code], with blank lines around it. The later edit, RovIdurEdeDeploy, comes first because new
// directives go right after the header.
TEST_F(FormPages, LangOptionsAndPrivateFormsWriteTheirSections)
{
    m_settings.Bool = 2;
    auto editor = Open("[LangOptions]\r\nLanguageName=Japanese\r\n[Code]\r\n", LangOptionsKind);
    TypeInto(Form(*editor, LangOptionsKind).LineEdit("LanguageName"), QStringLiteral("日本語"));
    editor->ShowSectionPage(PrivateKind);
    TDirectiveForm &form = Form(*editor, PrivateKind);
    QTest::mouseClick(form.CheckBox("RovIdurEde"), Qt::LeftButton);
    TypeInto(form.LineEdit("RovIdurEdeDeploy"), QStringLiteral("out.zip"));
    EXPECT_EQ(form.Group("ビルド後のroviduredeの起動")->toolTip(), QStringLiteral("両方の項目に値を入力する必要があります。"));
    EXPECT_EQ(Text(*editor), "[LangOptions]\r\nLanguageName=日本語\r\n\r\n"
                             "[Tessarin]\r\nRovIdurEdeDeploy=out.zip\r\nRovIdurEde=1\r\n\r\n[Code]\r\n");
}

// Showing the forms and leaving them changes no byte of any script of the corpus, whether the
// fixed lists are pick-only or not.
TEST_F(FormPages, VisitingTheFormsChangesNoCorpusScript)
{
    // Every corpus script is loaded, each form is visited ([Setup] twice), and the text is
    // compared byte for byte. This runs in both DropDownList modes.
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    auto editor = MakeEditor();
    for (const bool dropDownList : {false, true}) {
        m_settings.DropDownList = dropDownList;
        for (const auto &file : files) {
            ASSERT_TRUE(editor->LoadFromFile(QString::fromStdString(file.Path))) << file.Name;
            const std::string before = editor->Lines().Text();
            for (const int kind : {SetupKind, LangOptionsKind, PrivateKind, SetupKind})
                editor->ShowSectionPage(kind);
            editor->ShowScriptPage();
            EXPECT_EQ(editor->Lines().Text(), before) << file.Name << " DropDownList=" << dropDownList;
            EXPECT_FALSE(editor->IsModified()) << file.Name;
        }
    }
}

// A fixed list shows a script's value outside its entries as an entry of its own instead of
// an empty field; an entry in other letter case is that entry; the extra entry does not stay.
TEST_F(FormPages, PickOnlyListShowsAValueOutsideItsEntries)
{
    struct TRow
    {
        const char *Value;
        bool DropDownList;
        bool Editable;
        const char *Shown;
        int Extra;
    };
    // Row 1: a pick-only list adds "{#Compression}" as one extra entry. Row 2: "LZMA2/Max" matches
    // the existing "lzma2/max", so nothing is added. Row 3: an editable list shows the value as
    // typed text, also with nothing added.
    const TRow rows[] = {
        {"{#Compression}", true, false, "{#Compression}", 1},
        {"LZMA2/Max", true, false, "lzma2/max", 0},
        {"{#Compression}", false, true, "{#Compression}", 0},
    };
    int entries = -1;
    for (const auto &row : rows) {
        m_settings.DropDownList = row.DropDownList;
        const QByteArray text = QByteArray("[Setup]\r\nCompression=") + row.Value + "\r\n";
        auto editor = Open(text, SetupKind);
        QComboBox *combo = Form(*editor, SetupKind).Combo("Compression");
        // The first row fixes the count of the list's own entries by subtracting its one extra, so
        // n + 1 shown gives n.
        if (entries < 0)
            entries = combo->count() - row.Extra;
        EXPECT_EQ(combo->isEditable(), row.Editable) << row.Value;
        EXPECT_EQ(combo->currentText().toStdString(), row.Shown) << row.Value;
        EXPECT_EQ(combo->count(), entries + row.Extra) << row.Value;
        // Only showing a value must not change the text.
        EXPECT_EQ(Text(*editor), text.toStdString());

        // Another script without the directive: the default, no extra entry left.
        editor->Lines().Put(1, "AppName=x");
        editor->ShowSectionPage(SetupKind);
        EXPECT_EQ(combo->currentText(), QStringLiteral("lzma"));
        EXPECT_EQ(combo->count(), entries);
    }
}

// Helper buttons open menus. An architecture pick is appended after a space, and a slice-size
// entry writes its byte count.
TEST_F(FormPages, SelectorsAppendArchitecturesAndSetSliceSizes)
{
    auto editor = Open("[Setup]\r\nArchitecturesAllowed=x86\r\n", SetupKind);
    TSetupFormHelpers &helpers = editor->FormPages().SetupHelpers();
    TDirectiveForm &form = Form(*editor, SetupKind);

    ShowTabOf(*editor, "ArchitecturesAllowed");
    QTest::mouseClick(helpers.Button("ArchitecturesAllowed"), Qt::LeftButton);
    ClickMenuEntry(QStringLiteral("x64compatible"));
    EXPECT_EQ(form.FieldText("ArchitecturesAllowed"), QStringLiteral("x86 x64compatible"));
    QTest::mouseClick(helpers.Button("ArchitecturesInstallIn64BitMode"), Qt::LeftButton);
    ClickMenuEntry(QStringLiteral("arm64"));

    ShowTabOf(*editor, "DiskSliceSize");
    QTest::mouseClick(helpers.Button("DiskSliceSize"), Qt::LeftButton);
    // 650 × 1024 × 1024 = 681574400, the value expected in the text.
    ClickMenuEntry(QStringLiteral("650MBのCD-R(1024byte)"));
    // ArchitecturesAllowed stays in its own line. The two new directives are each inserted right
    // after [Setup], so the later one, DiskSliceSize, comes first.
    EXPECT_EQ(Text(*editor), "[Setup]\r\nDiskSliceSize=681574400\r\nArchitecturesInstallIn64BitMode=arm64\r\n"
                             "ArchitecturesAllowed=x86 x64compatible\r\n");
}

// The constant buttons append the picked constant, and cancelling leaves the field; the
// LanguageID button puts the picked identifier in place of the field's.
TEST_F(FormPages, ConstantAndLanguageIdButtonsFillTheirFields)
{
    // Answers are used in the order the dialogs open. The first constant pick is accepted on item
    // 1, the second is cancelled, and the language form is accepted.
    auto editor = Open("[Setup]\r\nDefaultDirName={pf}\\\r\nUninstallFilesDir={app}\\u\r\n"
                       "[LangOptions]\r\nLanguageID=$0409\r\n",
                       SetupKind);
    TSetupFormHelpers &helpers = editor->FormPages().SetupHelpers();
    TDirectiveForm &form = Form(*editor, SetupKind);
    TDialogAnswers answers({
        [](QWidget *modal) {
            auto *picker = qobject_cast<TEditorConst *>(modal);
            ASSERT_NE(picker, nullptr);
            picker->List()->setCurrentItem(picker->List()->topLevelItem(1));
            QTest::mouseClick(picker->OkButton(), Qt::LeftButton);
        },
        [](QWidget *modal) {
            auto *picker = qobject_cast<TEditorConst *>(modal);
            ASSERT_NE(picker, nullptr);
            picker->List()->setCurrentItem(picker->List()->topLevelItem(8));
            picker->reject();
        },
        [](QWidget *modal) {
            auto *picker = qobject_cast<TLangIDForm *>(modal);
            ASSERT_NE(picker, nullptr);
            QTest::mouseClick(picker->OkButton(), Qt::LeftButton);
        },
    });

    ShowTabOf(*editor, "DefaultDirName");
    QTest::mouseClick(helpers.Button("DefaultDirName"), Qt::LeftButton);
    // The accepted constant, expected to be {group}, is appended after the existing "{pf}\".
    EXPECT_EQ(form.FieldText("DefaultDirName"), QStringLiteral("{pf}\\{group}"));
    ShowTabOf(*editor, "UninstallFilesDir");
    QTest::mouseClick(helpers.Button("UninstallFilesDir"), Qt::LeftButton);
    EXPECT_EQ(form.FieldText("UninstallFilesDir"), QStringLiteral("{app}\\u"));

    editor->ShowSectionPage(LangOptionsKind);
    TDirectiveForm &langOptions = Form(*editor, LangOptionsKind);
    // The LanguageID button is looked up under the same parent as its field.
    auto *languageId = langOptions.Control("LanguageID")->parentWidget()->findChild<QToolButton *>(
        QStringLiteral("LanguageIDHelper"));
    ASSERT_NE(languageId, nullptr);
    QTest::mouseClick(languageId, Qt::LeftButton);
    EXPECT_EQ(answers.Seen(), 3);
    EXPECT_TRUE(editor->IsModified());
    // Accepting the language form unchanged writes $0411 in place of $0409. The [Setup] line left
    // by the cancelled pick stays as it was.
    EXPECT_EQ(Text(*editor), "[Setup]\r\nDefaultDirName={pf}\\{group}\r\nUninstallFilesDir={app}\\u\r\n"
                             "[LangOptions]\r\nLanguageID=$0411\r\n");
}

// A folder is written in the script's form and the browse starts at the field's folder; a
// file is written relative to the script's folder.
TEST_F(FormPages, BrowsesWriteScriptPaths)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("doc/start"));
    QDir(m_dir.path()).mkpath(QStringLiteral("doc/out"));
    QDir(m_dir.path()).mkpath(QStringLiteral("doc/lic"));
    WriteFile(QStringLiteral("doc/lic/License.txt"), "terms");
    const QString start = PathOf(QStringLiteral("doc/start"));
    const QByteArray script =
        "[Setup]\r\nOutputDir=" + QByteArray::fromStdString(NativeToWindowsPath(start.toStdString())) + "\r\n";
    auto editor = Open(script, SetupKind, QStringLiteral("doc/setup.iss"));
    TSetupFormHelpers &helpers = editor->FormPages().SetupHelpers();
    TDirectiveForm &form = Form(*editor, SetupKind);

    QString title, startedAt;
    QStringList filters;
    // choose builds an answer that records the dialog's title, start folder and filters, then
    // selects path and accepts. path is captured by value because choose's argument is gone by
    // then.
    auto choose = [&](const QString &path) {
        return [&, path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            startedAt = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            dialog->setDirectory(QFileInfo(path).path());
            dialog->selectFile(QFileInfo(path).fileName());
            static_cast<QDialog *>(dialog)->accept();
        };
    };
    {
        // Each TDialogAnswers lives in its own block, so its timer stops before the next browse.
        TDialogAnswers answers{choose(PathOf(QStringLiteral("doc/out")))};
        helpers.Button("OutputDir")->click();
        EXPECT_EQ(answers.Seen(), 1);
    }
    EXPECT_EQ(title, QStringLiteral("コンパイルしたセットアップファイルの出力先"));
    // A folder browse starts at the folder already in the field.
    EXPECT_EQ(startedAt, start);
    const QString outDir = QString::fromStdString(NativeToWindowsPath(PathOf(QStringLiteral("doc/out")).toStdString()));
    EXPECT_TRUE(outDir.startsWith(QStringLiteral("Z:\\")));
    EXPECT_EQ(form.FieldText("OutputDir"), outDir);

    ShowTabOf(*editor, "LicenseFile");
    {
        TDialogAnswers answers{choose(PathOf(QStringLiteral("doc/lic/License.txt")))};
        helpers.Button("LicenseFile")->click();
        EXPECT_EQ(answers.Seen(), 1);
    }
    EXPECT_EQ(filters, QStringList{QStringLiteral("対応ファイル(*.txt *.rtf)")});
    // A file browse starts at the script's folder "doc", and the chosen file is written relative
    // to it with backslashes, lic\License.txt.
    EXPECT_EQ(startedAt, PathOf(QStringLiteral("doc")));
    EXPECT_EQ(Text(*editor), "[Setup]\r\nLicenseFile=lic\\License.txt\r\nOutputDir=" + outDir.toStdString() + "\r\n");

    // A cancelled browse changes nothing.
    editor->ShowSectionPage(SetupKind);
    {
        TDialogAnswers answers{[](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); }};
        helpers.Button("SourceDir")->click();
    }
    // SourceDir had no value before the cancelled browse, and it stays empty.
    EXPECT_EQ(form.FieldText("SourceDir"), QString());

    // The [Tessarin] form: the deploy folder and the archive's name.
    editor->ShowSectionPage(PrivateKind);
    TDirectiveForm &privateForm = Form(*editor, PrivateKind);
    {
        // Two answers serve two browses: the deploy folder and the archive. The archive, chosen as
        // doc/pkg.zip, is written relative to the script's folder as "pkg.zip".
        TDialogAnswers answers{choose(PathOf(QStringLiteral("doc/out"))), choose(PathOf(QStringLiteral("doc/pkg.zip")))};
        editor->findChild<QToolButton *>(QStringLiteral("DeployHelper"))->click();
        EXPECT_EQ(title, QStringLiteral("配置ディレクトリの指定"));
        editor->findChild<QToolButton *>(QStringLiteral("RovIdurEdeDeployHelper"))->click();
        EXPECT_EQ(answers.Seen(), 2);
    }
    EXPECT_EQ(filters, QStringList{QStringLiteral("ZIP(*.zip)")});
    EXPECT_EQ(privateForm.FieldText("Deploy"), outDir);
    EXPECT_EQ(privateForm.FieldText("RovIdurEdeDeploy"), QStringLiteral("pkg.zip"));
}

TEST_F(FormPages, ColourButtonPicksAColourOrNone)
{
    // BackColor has no line in the script, so its button reads "なし". A named colour shows its
    // name, clBlue.
    auto editor = Open("[Setup]\r\nWizardImageBackColor=clBlue\r\nBackColor2=$00FF00\r\n", SetupKind);
    TDirectiveForm &form = Form(*editor, SetupKind);
    ShowTabOf(*editor, "BackColor");
    EXPECT_EQ(form.ColourButton("BackColor")->text(), QStringLiteral("なし"));
    EXPECT_EQ(form.ColourButton("WizardImageBackColor")->text(), QStringLiteral("clBlue"));
    {
        TDialogAnswers answers{[](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // The picked red 0x12, green 0x34, blue 0x56 is written as $00563412, with blue in the
            // high byte.
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        }};
        QTest::mouseClick(form.ColourButton("BackColor"), Qt::LeftButton);
        EXPECT_EQ(answers.Seen(), 1);
    }
    // Choosing none removes the WizardImageBackColor line. BackColor2, a separate directive, is
    // untouched.
    form.ColourButton("WizardImageBackColor")->ChooseNone(); // the menu's "なし"
    EXPECT_EQ(Text(*editor), "[Setup]\r\nBackColor=$00563412\r\nBackColor2=$00FF00\r\n");
}

TEST_F(FormPages, FileListsAndFontListsFillWhenOpened)
{
    auto editor = Open("[Setup]\r\n[Files]\r\n"
                       "Source: bin\\App.EXE; DestDir: {app}\r\n"
                       "Source: res\\a.ico; DestDir: {app}\\icons\r\n"
                       "Source: readme.txt; DestDir: {app}; DestName: ReadMe.txt\r\n",
                       SetupKind);
    TDirectiveForm &form = Form(*editor, SetupKind);
    // Opening the popup fills the list, and hidePopup closes it again before the entries are read.
    auto entries = [](QComboBox *combo) {
        combo->showPopup();
        combo->hidePopup();
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    };
    ShowTabOf(*editor, "UninstallDisplayIcon");
    EXPECT_EQ(entries(form.Combo("UninstallDisplayIcon")),
              (QStringList{QStringLiteral("{app}\\App.EXE"), QStringLiteral("{app}\\icons\\a.ico")}));
    ShowTabOf(*editor, "AppModifyPath");
    EXPECT_EQ(entries(form.Combo("AppModifyPath")), QStringList{QStringLiteral("{app}\\App.EXE")});
    EXPECT_EQ(entries(form.Combo("AppReadmeFile")).size(), 3);
    EXPECT_EQ(form.Combo("AppReadmeFile")->currentText(), QString()) << "filling the list picks nothing";
    EXPECT_FALSE(editor->IsModified());

    editor->ShowSectionPage(LangOptionsKind);
    // The font list is filled with every family QFontDatabase reports, and filling it writes
    // nothing.
    EXPECT_EQ(entries(Form(*editor, LangOptionsKind).Combo("DialogFontName")), QFontDatabase::families());
    EXPECT_EQ(Text(*editor).find("DialogFontName"), std::string::npos);
}

// A wheel notch over the form moves it ten pixels, also over a drop-down or an up-down field
// without the focus; one with the focus takes the wheel itself. A click on a group box takes
// the focus.
TEST_F(FormPages, WheelScrollsTheFormAndGroupBoxesTakeTheFocus)
{
    auto editor = Open("[Setup]\r\n", SetupKind);
    editor->resize(800, 400);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    TDirectiveForm &form = Form(*editor, SetupKind);
    // One notch up.
    auto wheel = [](QWidget *widget) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    };
    for (const char *name : {"DiskClusterSize", "Compression"}) {
        ShowTabOf(*editor, name);
        QWidget *field = form.Control(name);
        auto *area = qobject_cast<QScrollArea *>(form.Tabs()->currentWidget());
        ASSERT_NE(area, nullptr);
        QScrollBar *bar = area->verticalScrollBar();
        // The tab must be able to scroll more than 20 pixels so that two notches from 20 stay
        // within range.
        ASSERT_GT(bar->maximum(), 20) << "the tab scrolls at this size";
        bar->setValue(20);
        const QString before = form.FieldText(name);
        wheel(field);
        // A field without the focus passes the notch to the form, so 20 falls to 20 −
        // PixelsPerNotch. The field's value is unchanged.
        EXPECT_EQ(bar->value(), 20 - TFormScrollArea::PixelsPerNotch) << name;
        EXPECT_EQ(form.FieldText(name), before) << name;
        wheel(area->viewport());
        EXPECT_EQ(bar->value(), 20 - 2 * TFormScrollArea::PixelsPerNotch) << name;

        bar->setValue(20);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        wheel(field);
        EXPECT_EQ(bar->value(), 20) << name;
        // A field with the focus takes the notch itself: its value changes and the form stays at
        // 20.
        EXPECT_NE(form.FieldText(name), before) << name;
    }

    ShowTabOf(*editor, "UsePreviousAppDir");
    QGroupBox *group = form.Group("前回の情報（CreateUninstallRegKey[保存用レジストリの作成]が無効な時は使えません）");
    ASSERT_NE(group, nullptr);
    form.Control("Password")->setFocus();
    // The click lands near the group box's bottom-right corner, away from its child controls, and
    // the box must take the focus from Password.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(group->width() - 4, group->height() - 4));
    EXPECT_TRUE(group->hasFocus());
}

TEST_F(FormPages, CalculatorButtonFollowsPath)
{
    // The guard puts PATH back when the test ends, even after a failed assertion returns early.
    struct TPathGuard
    {
        QByteArray Old = qgetenv("PATH");
        ~TPathGuard() { qputenv("PATH", Old); }
    } pathGuard;
    QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
    // PATH now holds only the empty bin folder, so no calculator can be found.
    qputenv("PATH", PathOf(QStringLiteral("bin")).toLocal8Bit());
    auto editor = Open("[Setup]\r\n", SetupKind);
    TCalculatorButton *calculator = editor->FormPages().SetupHelpers().Calculator();
    EXPECT_FALSE(calculator->isEnabled());
    EXPECT_TRUE(calculator->toolTip().contains(QStringLiteral("見つかりません")));

    const QString marker = PathOf(QStringLiteral("started"));
    // xcalc is a shell script that writes the marker file when it runs. FindCalculator searches
    // PATH again and enables the button.
    const QString fake = WriteFile(QStringLiteral("bin/xcalc"), "#!/bin/sh\necho started > \"" + marker.toLocal8Bit() + "\"\n");
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    calculator->FindCalculator();
    EXPECT_TRUE(calculator->isEnabled());
    EXPECT_EQ(calculator->toolTip(), QStringLiteral("電卓起動"));
    ShowTabOf(*editor, "DiskSliceSize");
    QTest::mouseClick(calculator, Qt::LeftButton);
    // Waits up to 500 × 10 ms for the started process to write the marker.
    for (int i = 0; i < 500 && !QFile::exists(marker); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(QFile::exists(marker));
    // Starting the calculator must not mark the text as modified.
    EXPECT_FALSE(editor->IsModified());
}

// Every field fits at 800x600: no tab or form needs to scroll sideways.
TEST_F(FormPages, FormsFitTheWindowAt800x600)
{
    auto editor = Open("[Setup]\r\n", SetupKind);
    editor->SetSectionListVisible(true);
    QTabWidget *tabs = Form(*editor, SetupKind).Tabs();
    // The [Setup] form is expected to have eight tabs; each is shown in turn and checked.
    ASSERT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->objectName(), QStringLiteral("SetupTabs"));
    auto check = [](QWidget *field, const QString &what) {
        QWidget *widget = field;
        // Walks up from the field to the nearest enclosing scroll area.
        while (widget && !qobject_cast<QScrollArea *>(widget))
            widget = widget->parentWidget();
        auto *area = qobject_cast<QScrollArea *>(widget);
        ASSERT_NE(area, nullptr) << what.toStdString();
        QApplication::processEvents();
        EXPECT_TRUE(area->isVisible()) << what.toStdString();
        // The form's minimum width must fit the viewport width, so no horizontal scrolling is ever
        // needed.
        EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width()) << what.toStdString();
    };
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        check(tabs->widget(i), tabs->tabText(i));
    }
    editor->ShowSectionPage(LangOptionsKind);
    check(Form(*editor, LangOptionsKind).Control("LanguageName"), QStringLiteral("LangOptions"));
    editor->ShowSectionPage(PrivateKind);
    check(Form(*editor, PrivateKind).Control("Deploy"), QStringLiteral("Tessarin"));
}

} // namespace
