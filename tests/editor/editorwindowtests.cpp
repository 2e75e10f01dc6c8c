// The window around the text: split panes, pages, routine list, status, bookmarks and the
// editor options.
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "applyeditorsettings.h"
#include "appsettings.h"
#include "editortestsupport.h"
#include "editpane.h"
#include "inifile.h"

namespace {

using EditorWindow = EditorFixture;

TEST_F(EditorWindow, SplitPanesShareTextAndUndo)
{
    auto editor = MakeEditor();
    editor->show();
    // Geometry checks such as pane height and position mean something only once the window is
    // exposed and laid out, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    EXPECT_FALSE(editor->IsSplit());
    editor->Split(Qt::Vertical);
    ASSERT_TRUE(editor->IsSplit());
    auto *upper = editor->SynEdit1();
    auto *lower = editor->SynEdit2();
    // The splitter must give the new lower pane real height; an empty or collapsed pane would fail
    // this 100-pixel lower bound.
    EXPECT_GT(lower->height(), 100);
    EXPECT_LT(upper->y(), lower->y()) << "the second pane is below";

    lower->setFocus();
    // Text is typed into the lower pane but read back from the upper one, so passing requires both
    // panes to show one document.
    TypeText(lower, QStringLiteral("[Setup]"));
    QTest::keyClick(lower, Qt::Key_Return);
    TypeText(lower, QStringLiteral("AppName=テスト"));
    EXPECT_EQ(PaneText(upper), "[Setup]\nAppName=テスト");
    // ActiveSynEdit follows the keyboard focus: the pane that last took focus is reported as the
    // active one.
    EXPECT_EQ(editor->ActiveSynEdit(), lower);

    upper->setFocus();
    EXPECT_EQ(editor->ActiveSynEdit(), upper);
    // Ctrl+Z in the upper pane undoes typing done in the lower pane, and a single undo empties the
    // text. Ctrl+Y in the other pane then restores both lines.
    QTest::keyClick(upper, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PaneText(lower), "") << "one undo history for both panes";
    QTest::keyClick(lower, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(PaneText(upper), "[Setup]\nAppName=テスト");

    // Splitting again with the other orientation keeps the same two pane objects and only changes
    // their layout, as the x positions of upper and lower show.
    editor->Split(Qt::Horizontal);
    EXPECT_LT(upper->x(), lower->x()) << "the second pane is at the right";

    // Double-clicking the splitter ends the split; the upper pane is the active one again.
    lower->setFocus();
    // The upper pane's parent must be the splitter itself. That makes handle(1) the handle between
    // the two panes.
    auto *splitter = qobject_cast<QSplitter *>(upper->parentWidget());
    ASSERT_NE(splitter, nullptr);
    QTest::mouseDClick(splitter->handle(1), Qt::LeftButton);
    EXPECT_FALSE(editor->IsSplit());
    EXPECT_EQ(editor->ActiveSynEdit(), upper);
}

// Every checkable tool button and every tab selects a section kind. Each table row pairs a button
// caption with the kind number, section name, stacked page index and page heading expected after
// the click.
TEST_F(EditorWindow, SectionButtonsAndTabsSwitchPages)
{
    m_settings.SecTab = true;
    m_settings.NoSecList = false;
    auto editor = MakeEditor();
    editor->show();
    auto *pages = editor->findChild<QStackedWidget *>(QStringLiteral("Pages"));
    auto *tabs = editor->findChild<QTabBar *>(QStringLiteral("Tessarin4Tab"));
    ASSERT_TRUE(pages && tabs);
    // There is one tab per section kind, and the tab index equals the kind number, as the
    // tabs->currentIndex() check in the loop relies on.
    EXPECT_EQ(tabs->count(), TEditor::SectionKindCount);
    EXPECT_TRUE(editor->IsSectionTabVisible());
    EXPECT_TRUE(editor->IsSectionListVisible());
    QList<QToolButton *> buttons;
    // Only checkable tool buttons are collected, so other tool buttons in the window are ignored.
    // The count must still equal the number of section kinds.
    for (auto *button : editor->findChildren<QToolButton *>())
        if (button->isCheckable())
            buttons << button;
    ASSERT_EQ(buttons.size(), TEditor::SectionKindCount);
    QSignalSpy changes(editor.get(), &TEditor::SectionKindChanged);

    struct TRow
    {
        int Kind;
        const char *Button;
        const char *Name;
        int Page;
        const char *Heading;
    };
    // Kind numbers and page indices differ: kind 6 [Files] shows page 2, and kind 13
    // [CustomMessages] shows page 5. Kind 0 is the script page, which has an empty section name
    // and page 0.
    const TRow rows[] = {
        {6, "Files(&F)", "[Files]", 2, "Filesセクション"},
        {1, "Setup(&X)", "[Setup]", 1, "Setupセクション"},
        {4, "Tasks(&A)", "[Tasks]", 3, "Tasksセクション"},
        {13, "CustomMessages(&O)", "[CustomMessages]", 5, "CustomMessagesセクション"},
        {18, "Tessarin(&B)", "[Tessarin]", 6, "Tessarinセクション"},
        {0, "Script(&S)", "", 0, "Script"},
    };
    for (const auto &row : rows) {
        QToolButton *button = nullptr;
        for (auto *candidate : buttons)
            if (candidate->text() == QString::fromUtf8(row.Button))
                button = candidate;
        ASSERT_NE(button, nullptr) << row.Button;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(editor->SectionKind(), row.Kind);
        EXPECT_EQ(editor->SectionName(), QString::fromUtf8(row.Name));
        EXPECT_EQ(pages->currentIndex(), row.Page);
        EXPECT_EQ(tabs->currentIndex(), row.Kind);
        EXPECT_TRUE(button->isChecked());
        // The first QLabel found on the current page is taken as its heading.
        auto *heading = pages->currentWidget()->findChild<QLabel *>();
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), QString::fromUtf8(row.Heading));
    }
    // Consecutive rows always name different kinds, so each of the six clicks is a real switch and
    // emits SectionKindChanged exactly once.
    EXPECT_EQ(changes.count(), 6);

    // Choosing tab 16 switches the page just as a button would, giving [Run]. It also checks
    // buttons[16], so the buttons are found in kind order.
    tabs->setCurrentIndex(16);
    EXPECT_EQ(editor->SectionKind(), 16);
    EXPECT_EQ(editor->SectionName(), QStringLiteral("[Run]"));
    EXPECT_TRUE(buttons[16]->isChecked());

    // Asking for the page shown does nothing; the script page always runs.
    changes.clear();
    // Kind 16 is already shown, so asking for it emits nothing. ShowScriptPage emits on each call
    // even while the script page is current, so the count is 2.
    editor->ShowSectionPage(16);
    EXPECT_EQ(changes.count(), 0);
    editor->ShowScriptPage();
    editor->ShowScriptPage();
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(EditorWindow, SectionListAndTabStripFollowTheSettings)
{
    m_settings.NoSecList = true;
    m_settings.SecTab = false;
    auto editor = MakeEditor();
    editor->show();
    EXPECT_FALSE(editor->IsSectionListVisible());
    EXPECT_FALSE(editor->IsSectionTabVisible());
    // The section list is checked through the first QDockWidget that findChild returns.
    EXPECT_FALSE(editor->findChild<QDockWidget *>()->isVisible());
    editor->SetSectionListVisible(true);
    EXPECT_TRUE(editor->findChild<QDockWidget *>()->isVisible());
}

// Visiting section pages and returning to the script must leave the text byte for byte as loaded,
// with no modified flag and no ModifiedChanged signal.
TEST_F(EditorWindow, LeavingAPageKeepsTheSectionsItFoundWithoutMarkingTheText)
{
    auto editor = MakeEditor();
    // The script has an empty [Files] section (the blank line after its header) and a [Dirs]
    // section with one entry. Both must survive the page visits.
    const QString path = WriteFile(QStringLiteral("a.iss"), "[Setup]\nAppName=A\n[Files]\n\n[Dirs]\nName: x\n");
    ASSERT_TRUE(editor->LoadFromFile(path));
    QSignalSpy modified(editor.get(), &TEditor::ModifiedChanged);

    // [Files] was empty before the visit: the page did not empty it, so it stays.
    editor->ShowSectionPage(5);
    editor->ShowSectionPage(6);
    editor->ShowSectionPage(1);
    editor->ShowScriptPage();
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Setup]\nAppName=A\n[Files]\n\n[Dirs]\nName: x\n");
    EXPECT_FALSE(editor->IsModified());
    // Counting signals catches a modified flag that was set and then cleared again, which
    // IsModified alone would miss.
    EXPECT_EQ(modified.count(), 0);
}

// The routine combo lists the [Code] routines first, then one entry per section heading, in text
// order. Choosing an entry moves the caret to its line.
TEST_F(EditorWindow, RoutineListShowsRoutinesAndSectionsAndJumps)
{
    auto editor = MakeEditor();
    editor->show();
    const QString path = WriteFile(QStringLiteral("a.iss"),
                                   "[Setup]\nAppName=A\n[Files]\nSource: a\n[Code]\n"
                                   "function Check(const Path: String; Count: Integer): Boolean;\nbegin\nend;\n"
                                   "procedure InitializeWizard;\nbegin\nend;\n");
    ASSERT_TRUE(editor->LoadFromFile(path));
    auto *combo = editor->findChild<QComboBox *>(QStringLiteral("ScriptCombo"));
    ASSERT_NE(combo, nullptr);
    combo->showPopup();
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // Each routine's signature is rewritten for display. A procedure without parameters gets "()",
    // and the section entries follow.
    EXPECT_EQ(entries, QStringList({QStringLiteral("function Check(const Path: String; Count: Integer); Boolean;"),
                                    QStringLiteral("procedure InitializeWizard();"),
                                    QStringLiteral("[Setup]セクション"), QStringLiteral("[Files]セクション"),
                                    QStringLiteral("[Code]セクション")}));

    // Choosing "[Files]セクション" with the keyboard moves the caret to that line.
    auto *view = combo->view();
    view->setCurrentIndex(combo->model()->index(3, 0));
    // Pressing Return on the popup's view activates its current row, as a keyboard choice does.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(CaretLine(editor->SynEdit1()), 2);
    // The popup closed after the first choice, so it is opened again before the second one.
    combo->showPopup();
    view->setCurrentIndex(combo->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(CaretLine(editor->SynEdit1()), 5);
}

// Insert or overwrite mode is one state shared by both panes: Insert in either pane flips both.
// The caret status reports the active pane as line:column.
TEST_F(EditorWindow, InsertModeAndCaretStatusFollowBothPanes)
{
    auto editor = MakeEditor();
    editor->show();
    editor->activateWindow();
    // The Insert key presses only reach a pane in an active window, so the test waits for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    editor->Split(Qt::Vertical);
    // The panes are cast to TEditPane to read the Overwrite() state.
    auto *upper = static_cast<TEditPane *>(editor->SynEdit1());
    auto *lower = static_cast<TEditPane *>(editor->SynEdit2());
    QSignalSpy status(editor.get(), &TEditor::StatusChanged);
    EXPECT_EQ(editor->InsertModeText(), QStringLiteral("挿入"));

    QTest::keyClick(lower, Qt::Key_Insert);
    EXPECT_TRUE(lower->Overwrite());
    EXPECT_TRUE(upper->Overwrite());
    EXPECT_EQ(editor->InsertModeText(), QStringLiteral("上書き"));
    // Flipping the mode must emit at least one StatusChanged signal; the exact number is not
    // fixed.
    EXPECT_GE(status.count(), 1);
    QTest::keyClick(upper, Qt::Key_Insert);
    EXPECT_FALSE(lower->Overwrite());
    EXPECT_EQ(editor->InsertModeText(), QStringLiteral("挿入"));

    upper->setFocus();
    TypeText(upper, QStringLiteral("日本語\nab"));
    EXPECT_EQ(editor->CaretStatusText(), QStringLiteral("2:3"));
    lower->setFocus();
    lower->setCursorPosition(0, 0);
    QTest::keyClick(lower, Qt::Key_End);
    EXPECT_EQ(editor->CaretStatusText(), QStringLiteral("1:4")) << "columns count characters";
}

// A bookmark puts marker bits, an indicator and a background colour on its line. The mark follows
// its line, toggling it on the same line clears it, and a gutter click sets bookmark 0.
TEST_F(EditorWindow, BookmarkedLinesTakeTheBookmarkColours)
{
    // GutterBook0 is set for the gutter click further down, which is expected to set bookmark 0.
    m_settings.GutterBook0 = true;
    auto editor = MakeEditor();
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    const QString path = WriteFile(QStringLiteral("a.iss"), "one\ntwo\nthree\n");
    ASSERT_TRUE(editor->LoadFromFile(path));
    auto *pane = editor->SynEdit1();
    // Line colours are set as the lines are painted.
    const auto markers = [pane](int line) {
        pane->viewport()->grab();
        return static_cast<int>(pane->SendScintilla(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(line)));
    };
    // Reads indicator 8 at the line's first position after a paint. A nonzero value means the
    // line's text carries the bookmark colouring.
    const auto textColoured = [pane](int line) {
        pane->viewport()->grab();
        const long position = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        return pane->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, 8UL, position) != 0;
    };

    // The colour of a line as drawn, right of its text.
    const auto background = [pane](int line) {
        const QImage image = pane->viewport()->grab().toImage();
        const long position = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const int y = static_cast<int>(pane->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position));
        return image.pixelColor(image.width() - 30, y + 2);
    };

    editor->ToggleBookmark(3, 1);
    EXPECT_EQ(editor->BookmarkLine(3), 1);
    // The expected mask is bit 3 plus bit 10, 8 + 1024 = 1032. The last case shows bookmark 0
    // alone giving mask 1, so bit n belongs to bookmark n.
    EXPECT_EQ(markers(1), (1 << 3) | (1 << 10));
    EXPECT_TRUE(textColoured(1));
    EXPECT_FALSE(textColoured(0));
    // The fixture's BColorB is expected to paint red behind a bookmarked line.
    EXPECT_EQ(background(1), QColor(Qt::red)) << "BColorB";
    EXPECT_NE(background(0), QColor(Qt::red));

    // The mark moves with its line.
    pane->setCursorPosition(0, 0);
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_EQ(editor->BookmarkLine(3), 2);
    // The short wait lets pending updates run before the indicator is read on the new line.
    QTest::qWait(20);
    EXPECT_TRUE(textColoured(2));

    // Setting it again on its line clears it.
    editor->ToggleBookmark(3, 2);
    EXPECT_EQ(editor->BookmarkLine(3), -1);
    EXPECT_EQ(markers(2), 0);
    EXPECT_FALSE(textColoured(2));

    // A left click in the gutter sets bookmark 0 on the clicked line.
    const int y = static_cast<int>(pane->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
                                                       pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 3UL)));
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(pane->marginWidth(0) + 4, y + 3));
    EXPECT_EQ(editor->BookmarkLine(0), 3);
    editor->GotoBookmark(0);
    EXPECT_EQ(CaretLine(pane), 3);

    // No colour as soon as one of the two colours is none.
    m_settings.BColorB = clNone;
    auto plain = MakeEditor();
    ASSERT_TRUE(plain->LoadFromFile(path));
    plain->ToggleBookmark(0, 1);
    plain->SynEdit1()->viewport()->grab();
    EXPECT_EQ(plain->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_MARKERGET, 1UL), 1);
}

// Every option must reach both panes, including the second pane of an unsplit window. The second
// half applies default settings to a pane built on its own.
TEST_F(EditorWindow, EditorOptionsReachBothPanes)
{
    m_settings.eWrap = false;
    m_settings.eInden = false;
    m_settings.eTab = 8;
    m_settings.eTabToSpace = true;
    m_settings.eTokusyu = true;
    m_settings.eNoCaret = true;
    m_settings.eEof = true;
    m_settings.GutterView = false;
    m_settings.EditorFont.Size = 15;
    m_settings.Color = 0x00FFEEDD; // blue DD... as stored: red in the low byte
    auto editor = MakeEditor();
    // SynEdit2 is already configured before any split, so a split that shows it does not need to
    // apply the options again.
    for (auto *pane : {editor->SynEdit1(), editor->SynEdit2()}) {
        EXPECT_EQ(pane->wrapMode(), QsciScintilla::WrapNone);
        EXPECT_FALSE(pane->autoIndent());
        EXPECT_EQ(pane->tabWidth(), 8);
        // With eTabToSpace set, indentation uses spaces instead of tabs.
        EXPECT_FALSE(pane->indentationsUseTabs());
        EXPECT_EQ(pane->whitespaceVisibility(), QsciScintilla::WsVisible);
        // eNoCaret makes the caret invisible. eEof set turns Scintilla's end-at-last-line off, so
        // scrolling may go past the last line.
        EXPECT_EQ(pane->SendScintilla(QsciScintillaBase::SCI_GETCARETSTYLE), QsciScintillaBase::CARETSTYLE_INVISIBLE);
        EXPECT_EQ(pane->SendScintilla(QsciScintillaBase::SCI_GETENDATLASTLINE), 0);
        // With GutterView off, both margin 0 and margin 1 get zero width.
        EXPECT_EQ(pane->marginWidth(0), 0);
        EXPECT_EQ(pane->marginWidth(1), 0);
        EXPECT_EQ(pane->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0UL), 15);
        EXPECT_EQ(pane->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0UL), 0xFFEEDD) << "Scintilla keeps BGR too";
    }

    // The defaults: wrapping, indent, gutter with line numbers, a line caret.
    TAppSettings defaults;
    TEditPane pane;
    ApplyEditorSettings(pane, defaults);
    EXPECT_EQ(pane.wrapMode(), QsciScintilla::WrapCharacter);
    EXPECT_TRUE(pane.autoIndent());
    EXPECT_EQ(pane.tabWidth(), 2);
    EXPECT_GT(pane.marginWidth(0), 0);
    EXPECT_EQ(pane.SendScintilla(QsciScintillaBase::SCI_GETCARETSTYLE), QsciScintillaBase::CARETSTYLE_LINE);
    // The overwrite caret is the block by default.
    pane.SetOverwrite(true);
    EXPECT_EQ(pane.SendScintilla(QsciScintillaBase::SCI_GETCARETSTYLE), QsciScintillaBase::CARETSTYLE_BLOCK);
}

// Page keys move the caret and the top line together by a page, a page less one line, or half a
// page. ehalfP takes precedence when eSclollLess is also set.
TEST_F(EditorWindow, PageKeysMoveAsTheOptionsSay)
{
    struct TRow
    {
        bool HalfPage;
        bool LessOneLine;
        int Lines; // -1: a page, -2: a page less one line, -3: half a page
    };
    const TRow rows[] = {{false, false, -1}, {false, true, -2}, {true, false, -3}, {true, true, -3}};
    for (const auto &row : rows) {
        m_settings.ehalfP = row.HalfPage;
        m_settings.eSclollLess = row.LessOneLine;
        auto editor = MakeEditor();
        editor->show();
        auto *pane = editor->SynEdit1();
        pane->setText(QString(QStringLiteral("line\n")).repeated(300));
        // Scintilla's count of visible lines depends on the window size, so the step is computed
        // rather than fixed. For 30 lines the step is 30, 29 or 15.
        const int page = static_cast<int>(pane->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
        ASSERT_GT(page, 4);
        const int expected = row.Lines == -1 ? page : row.Lines == -2 ? page - 1 : page / 2;
        pane->setCursorPosition(0, 2);
        QTest::keyClick(pane, Qt::Key_PageDown);
        EXPECT_EQ(CaretLine(pane), expected) << row.HalfPage << row.LessOneLine;
        EXPECT_EQ(pane->firstVisibleLine(), expected);
        QTest::keyClick(pane, Qt::Key_PageDown, Qt::ShiftModifier);
        // Shift+PageDown moves the same step again and selects the text passed over, ending at
        // twice the step. PageUp then returns one step.
        EXPECT_EQ(CaretLine(pane), 2 * expected);
        EXPECT_TRUE(pane->hasSelectedText());
        QTest::keyClick(pane, Qt::Key_PageUp);
        EXPECT_EQ(CaretLine(pane), expected);
    }
}

// With eGundo on, one undo removes the whole typed run. With it off, each undo removes one
// character: "abc日本" becomes "abc日", and two more undos leave "ab".
TEST_F(EditorWindow, UndoStepsFollowTheGroupOption)
{
    for (bool group : {true, false}) {
        m_settings.eGundo = group;
        auto editor = MakeEditor();
        auto *pane = editor->SynEdit1();
        TypeText(pane, QStringLiteral("abc日本"));
        pane->undo();
        EXPECT_EQ(PaneText(pane), group ? "" : "abc日") << group;
        pane->undo();
        pane->undo();
        EXPECT_EQ(PaneText(pane), group ? "" : "ab") << group;
    }
}

TEST_F(EditorWindow, ScrollHintShowsTheTopLineWhileDragging)
{
    // Because red is in the low byte, 0x00CCFFFF gives red FF, green FF and blue CC, the window
    // colour expected below.
    m_settings.eScrollHintC = 0x00CCFFFF; // light yellow, red in the low byte
    auto editor = MakeEditor();
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    auto *pane = editor->SynEdit1();
    pane->setText(QString(QStringLiteral("line\n")).repeated(300));
    auto *bar = pane->verticalScrollBar();
    // The hint shows only while the slider is held down, so the position is set during a simulated
    // press.
    bar->setSliderDown(true);
    bar->setSliderPosition(120);
    auto *hint = pane->findChild<QLabel *>(QStringLiteral("ScrollHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    // Slider value 120 is the 0-based top line; the hint shows it 1-based as 121.
    EXPECT_EQ(hint->text(), QStringLiteral("121 行"));
    EXPECT_EQ(hint->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xCC));
    bar->setSliderDown(false);
    EXPECT_FALSE(hint->isVisible());

    // With eScrollHint off, no hint label is created at all, rather than created and kept hidden.
    m_settings.eScrollHint = false;
    auto plain = MakeEditor();
    plain->show();
    plain->SynEdit1()->setText(QString(QStringLiteral("line\n")).repeated(300));
    plain->SynEdit1()->verticalScrollBar()->setSliderDown(true);
    plain->SynEdit1()->verticalScrollBar()->setSliderPosition(50);
    EXPECT_EQ(plain->SynEdit1()->findChild<QLabel *>(QStringLiteral("ScrollHint")), nullptr);
}

// Each new window reads Setting.ini from the setting folder when it is created; windows already
// open keep the values they read.
TEST_F(EditorWindow, EditorOptionsAreReadAnewForEachNewWindow)
{
    const QString folder = m_dir.path();
    TIniFile ini;
    ini.WriteBool("Editor", "eInden", false);
    ASSERT_TRUE(ini.Save((folder + QStringLiteral("/Setting.ini")).toStdString()));
    m_context.SettingFolder = folder.toStdString();
    // m_settings still says true while the file says false. The new window follows the file.
    ASSERT_TRUE(m_settings.eInden);
    auto first = MakeEditor();
    EXPECT_FALSE(first->SynEdit1()->autoIndent());
    EXPECT_FALSE(first->SynEdit2()->autoIndent());

    ini.WriteBool("Editor", "eInden", true);
    ASSERT_TRUE(ini.Save((folder + QStringLiteral("/Setting.ini")).toStdString()));
    auto second = MakeEditor();
    EXPECT_TRUE(second->SynEdit1()->autoIndent());
    EXPECT_FALSE(first->SynEdit1()->autoIndent()) << "windows opened before keep theirs";
}

} // namespace
