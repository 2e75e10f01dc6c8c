// The commands that edit the text page: the menus that show them, when they are enabled,
// what each does to the text of the active pane (one undo step each), their keys, dialogs
// and the imports into [Files].
#include "shelltestutil.h"

#include "commandkeymap.h"
#include "editor.h"
#include "insertcommands.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

// std::string, so that EXPECT_EQ compares with plain literals and prints readable text on failure.
std::string Text(TEditor *editor)
{
    return editor->SynEdit1()->text().toStdString();
}

// Writes the text to a file in the fixture folder and opens it. The default ".iss" name opens it
// as a script.
TEditor *OpenText(TShellFixture &shell, const QByteArray &text, const QString &name = QStringLiteral("t.iss"))
{
    return shell.Form().OpenDocument(shell.Write(name, text));
}

// Actions are updated before each command, so it runs in the state the previous step left rather
// than an older one.
void Do(TMainForm &form, const char *command)
{
    form.UpdateActions();
    RunCommand(form, command);
}

// A menu as "name" entries, "-" for separators and "[caption: ...]" for submenus.
QStringList MenuShape(const QMenu *menu)
{
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else if (action->menu())
            entries << QStringLiteral("[%1: %2]").arg(action->menu()->title(), MenuShape(action->menu()).join(u' '));
        else
            entries << action->objectName();
    }
    return entries;
}

TEST(TextCommands, MenusAndBarsShowThemInTheirOrder)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const auto *edit = form.findChild<QMenu *>(QStringLiteral("EditMenu"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(MenuShape(edit).join(u' ').toStdString(),
              "aaUndo aaRedo - aaCopy aaCut aaPaste - aaDelete "
              "[拡張削除: aaDeleteLine aaDeleteWord aaDeleteBOL aaDeleteEOL aaDeleteDup] - aaAllSelete aaSelectRev - "
              "aaAddItem aaEditItem - aaSPIn aaTabIn aaSPUn aaTabUn - "
              "[拡張挿入: aaAddFile aaAddInclude aaAddColor aaAddFont - aaFullPath aaRevPath aaGyouFukusei - aaGUID] - "
              "[文字列変換: aaKomoji aaOOmoji - aaZenSpToHanSp aaTabToHanSP aaHanSPToTab aaZenKanaToHan aaHanKanaToZen "
              "aaZenKanaToHira aaHiraToZenKana aaHaneiToZenEi aaZenEiToHanEi] "
              "[その他編集: aaSortA aaSortZ - aaComment aaUnComment]");

    const QStringList search = MenuShape(form.findChild<QMenu *>(QStringLiteral("SearchMenu")));
    // Only the last four entries are fixed: a separator, the two bookmark submenus and
    // aaAllFreeBook.
    ASSERT_GE(search.size(), 4);
    EXPECT_EQ(search.mid(search.size() - 4).join(u' ').toStdString(),
              "- [ブックマーク: aaBook0 aaBook1 aaBook2 aaBook3 aaBook4 aaBook5 aaBook6 aaBook7 aaBook8 aaBook9] "
              "[ブックマークへ移動: aaMoveBook0 aaMoveBook1 aaMoveBook2 aaMoveBook3 aaMoveBook4 aaMoveBook5 aaMoveBook6 "
              "aaMoveBook7 aaMoveBook8 aaMoveBook9] aaAllFreeBook");
    EXPECT_TRUE(MenuShape(form.findChild<QMenu *>(QStringLiteral("ToolMenu")))
                    .join(u' ')
                    .contains(QStringLiteral("aaConvFileF aaConvFileDF aaCreateCode")));

    auto *otherBar = form.findChild<QToolBar *>(QStringLiteral("OtherBar"));
    ASSERT_NE(otherBar, nullptr);
    QStringList bar;
    for (QAction *action : otherBar->actions())
        bar << action->objectName();
    EXPECT_TRUE(bar.join(u' ').contains(QStringLiteral("aaConvFileDF aaCreateCode")));
    auto *editBar = form.findChild<QToolBar *>(QStringLiteral("EditTBXToolBar"));
    ASSERT_NE(editBar, nullptr);
    EXPECT_TRUE(editBar->actions().contains(form.Commands().Action(QStringLiteral("aaTabUn"))));

    // The captions and categories the [HotKey] keys are made of.
    const TCommandInfo *book = form.Commands().Info(QStringLiteral("aaMoveBook7"));
    ASSERT_NE(book, nullptr);
    // A setting key is the caption followed by the category in parentheses.
    EXPECT_EQ(TCommandRegistry::SettingKey(*book), QStringLiteral("ブックマーク７へ移動(検索)"));
    EXPECT_EQ(TCommandRegistry::SettingKey(*form.Commands().Info(QStringLiteral("aaConvFileF"))),
              QStringLiteral("ファイルの取り込み（ファイル単位）(ツール)"));
}

TEST(TextCommands, EnabledOnTheTextPageAlone)
{
    const char *const names[] = {"aaDeleteLine", "aaDeleteDup", "aaSPIn", "aaTabUn", "aaAddFile", "aaGUID",
                                 "aaZenEiToHanEi", "aaSortZ", "aaUnComment", "aaBook0", "aaMoveBook9",
                                 "aaAllFreeBook", "aaAddItem", "aaEditItem", "aaConvFileF", "aaConvFileDF",
                                 "aaCreateCode"};
    TShellFixture shell;
    TMainForm &form = shell.Form();
    // Seventeen digits, one for each name, in order.
    EXPECT_EQ(EnabledStates(form, names), "00000000000000000") << "no document";
    TEditor *editor = OpenText(shell, "[Files]\nSource: a.exe\n");
    // On the text page the first twelve commands and the last three are enabled. The two entry
    // commands are not.
    EXPECT_EQ(EnabledStates(form, names), "11111111111100111") << "text page, nothing selected";
    editor->SynEdit1()->setSelection(0, 0, 1, 3);
    EXPECT_EQ(EnabledStates(form, names), "11111111111100111") << "text page with a selection";
    editor->SynEdit1()->setReadOnly(true);
    // Read-only does not disable the commands; the pane itself refuses the change.
    EXPECT_EQ(EnabledStates(form, names), "11111111111100111") << "a read-only pane refuses changes itself";
    editor->SynEdit1()->setReadOnly(false);
    Do(form, "aaMoveFiles");
    // On the entry page only adding an entry is on among the text commands; editing needs a
    // focused entry.
    EXPECT_EQ(EnabledStates(form, names), "00000000000010111") << "entry page, no entry focused";
    Do(form, "aaMoveSetup");
    // The last three are enabled on every page of an open document.
    EXPECT_EQ(EnabledStates(form, names), "00000000000000111") << "directive form";
}

// Selection is line, index, line, index. Times is how often the command runs, and Undos is how
// many undos bring the text back.
struct TEditCase
{
    const char *Name;
    const char *Command;
    const char *Text;
    int Selection[4]; // line, index, line, index (0-based); {-1}: all
    const char *Expected;
    const char *SettingIni = "";
    int Times = 1;
    int Undos = 1; // a run that changes nothing adds no step
};

// gtest finds this overload by argument lookup and prints the case name instead of the struct's
// bytes.
void PrintTo(const TEditCase &c, std::ostream *os) { *os << c.Name; }

class TextEdits : public ::testing::TestWithParam<TEditCase>
{
};

// Each command changes the text as its rule says; Undo, once per run that changed it, gives
// back the text byte for byte and the unmodified document.
TEST_P(TextEdits, ChangeTheTextAndUndoInOneStep)
{
    const TEditCase &c = GetParam();
    // The case's own settings are appended after the fixed [Tessarin] line.
    TShellFixture shell(QByteArray("[Tessarin]\nNoEditCheck=1\n") + c.SettingIni);
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, c.Text);
    ASSERT_EQ(Text(editor), c.Text);
    QsciScintilla *pane = editor->SynEdit1();
    // {-1} sets only the first element; the other three are zero and unused.
    if (c.Selection[0] < 0)
        pane->selectAll(true);
    else
        pane->setSelection(c.Selection[0], c.Selection[1], c.Selection[2], c.Selection[3]);
    for (int i = 0; i < c.Times; ++i)
        Do(form, c.Command);
    EXPECT_EQ(Text(editor), c.Expected);
    for (int i = 0; i < c.Undos; ++i)
        Do(form, "aaUndo");
    EXPECT_EQ(Text(editor), c.Text);
    form.UpdateActions();
    // A disabled Undo after exactly Undos steps shows that each changing run added one step and
    // that no other step was added.
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("aaUndo"))->isEnabled()) << "no further step";
    EXPECT_FALSE(editor->IsModified());
}

const TEditCase EditCases[] = {
    {"DeleteLine", "aaDeleteLine", "a\nb\nc\n", {1, 0, 1, 0}, "a\nc\n"},
    {"DeleteWord", "aaDeleteWord", "foo bar_1 baz\n", {0, 6, 0, 6}, "foo  baz\n"},
    {"DeleteWordBetweenWords", "aaDeleteWord", "a  b\n", {0, 2, 0, 2}, "a  b\n", "", 1, 0},
    {"DeleteToLineStart", "aaDeleteBOL", "abcdef\n", {0, 3, 0, 3}, "def\n"},
    {"DeleteToLineEnd", "aaDeleteEOL", "abcdef\nx\n", {0, 3, 0, 3}, "abc\nx\n"},
    {"DuplicateLine", "aaGyouFukusei", "a\nb\n", {0, 1, 0, 1}, "a\na\nb\n"},
    {"DuplicateLinesKeepTheFirst", "aaDeleteDup", "b\na\nB\nb\na\n", {0, 0, 0, 0}, "b\na\nB\n"},
    {"DuplicateLinesWithoutFinalBreak", "aaDeleteDup", "b\na\nb", {0, 0, 0, 0}, "b\na"},
    // eIndent 4, from column 5 of line 3 to column 1 of line 5: lines 3, 4 and 5.
    {"SpaceIndentToColumnOne", "aaSPIn", "l1\nl2\nline3\nl4\nl5\nl6\n", {2, 4, 4, 0},
     "l1\nl2\n    line3\n    l4\n    l5\nl6\n", "[Editor]\neIndent=4\n"},
    {"SpaceIndentCaretLine", "aaSPIn", "a\nb\n", {1, 1, 1, 1}, "a\n  b\n"},
    {"SpaceUnindentStopsAtATab", "aaSPUn", " \tx\n", {0, 0, 0, 0}, "\tx\n"},
    {"SpaceUnindentUpToIndent", "aaSPUn", "     x\ny\n", {0, 0, 1, 1}, "   x\ny\n"},
    {"TabIndent", "aaTabIn", "a\nb\n", {0, 0, 1, 1}, "\ta\n\tb\n"},
    {"TabIndentAsSpaces", "aaTabIn", "a\n", {0, 0, 0, 0}, "   a\n", "[Editor]\neTabToSpace=1\neTab=3\n"},
    {"TabUnindent", "aaTabUn", "\t\tx\n    y\n\n", {0, 0, 2, 0}, "\tx\n  y\n\n"},
    {"CommentLeavesEmptyLines", "aaComment", "a\n\n;b\n  ;c\n", {0, 0, 3, 1}, ";a\n\n;b\n;  ;c\n"},
    {"CommentTwiceAddsOne", "aaComment", "a\n", {0, 0, 0, 0}, ";a\n", "", 2, 1},
    {"UncommentRemovesOne", "aaUnComment", ";;a\nb\n  ;c\n", {0, 0, 2, 0}, ";a\nb\n  ;c\n"},
    // A ";" before a Pascal line is an empty statement: the line would still run.
    {"CommentInCode", "aaComment", "[Files]\nSource: a\n[Code]\nbegin\n", {1, 0, 3, 2},
     "[Files]\n;Source: a\n;[Code]\n;begin\n"},
    {"CommentCodeLines", "aaComment", "[Code]\nbegin\n\nend;\n[Run]\n", {1, 0, 3, 0},
     "[Code]\n//begin\n\n//end;\n[Run]\n"},
    {"UncommentCodeLines", "aaUnComment", "[Setup]\n;a\n[code]\n//begin\n;x\n", {1, 0, 4, 0},
     "[Setup]\na\n[code]\nbegin\n;x\n"},
    {"SpaceToTab", "aaHanSPToTab", "a  b\n", {0, 0, 0, 4}, "a\t\tb\n"},
    {"TabToSpace", "aaTabToHanSP", "a\t\tb\n", {-1}, "a  b\n"},
    {"FullWidthSpaceToSpace", "aaZenSpToHanSp", "a\u3000\u3000b", {-1}, "a  b"},
    {"UpperCase", "aaOOmoji", "abc ａｂｃ é\n", {-1}, "ABC ＡＢＣ é\n"},
    {"LowerCase", "aaKomoji", "ABC ＡＢＣ\n", {-1}, "abc ａｂｃ\n"},
    {"KanaToHalfWidth", "aaZenKanaToHan", "ガイド\n", {-1}, "ｶﾞｲﾄﾞ\n"},
    {"HalfWidthKanaToFull", "aaHanKanaToZen", "ｶﾞｲﾄﾞ\n", {-1}, "ガイド\n"},
    {"KatakanaToHiragana", "aaZenKanaToHira", "カナ漢字\n", {-1}, "かな漢字\n"},
    {"HiraganaToKatakana", "aaHiraToZenKana", "かな漢字\n", {-1}, "カナ漢字\n"},
    {"AsciiToFullWidth", "aaHaneiToZenEi", "A1b\n", {-1}, "Ａ１ｂ\n"},
    {"FullWidthToAscii", "aaZenEiToHanEi", "Ａ１ｂ\n", {-1}, "A1b\n"},
};

// Test names come from Name, so each must be alphanumeric and unique.
INSTANTIATE_TEST_SUITE_P(Family, TextEdits, ::testing::ValuesIn(EditCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(TextCommands, LineStartEditsSelectTheWholeLinesAndWorkInTheFocusedPane)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, "a\nbb\nc\n");
    // The commands must act on the focused lower pane, not on SynEdit1.
    editor->Split(Qt::Vertical);
    QsciScintilla *lower = editor->SynEdit2();
    lower->setFocus();
    ASSERT_TRUE(WaitFor([&] { return editor->ActiveSynEdit() == lower; }));
    lower->setSelection(0, 1, 1, 1);
    Do(form, "aaComment");
    EXPECT_EQ(Text(editor), ";a\n;bb\nc\n");
    EXPECT_EQ(lower->selectedText(), QStringLiteral(";a\n;bb"));
    Do(form, "aaUndo");
    EXPECT_EQ(editor->SynEdit2()->text(), QStringLiteral("a\nbb\nc\n"));
}

TEST(TextCommands, ReadOnlyPanesKeepTheirText)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    // With no answer queued, any dialog would be recorded in Seen(), which the last check expects
    // to stay empty.
    TModalAnswers answers; // a sort dialog would be rejected and recorded
    TEditor *editor = OpenText(shell, "b\na\nb\n");
    editor->SynEdit1()->setReadOnly(true);
    editor->SynEdit1()->selectAll(true);
    for (const char *command : {"aaDeleteDup", "aaSortA", "aaSPIn", "aaComment", "aaOOmoji", "aaDeleteLine",
                                "aaGyouFukusei", "aaGUID", "aaCreateCode"})
        Do(form, command);
    EXPECT_EQ(Text(editor), "b\na\nb\n");
    EXPECT_FALSE(editor->IsModified());
    EXPECT_TRUE(answers.Seen().empty()) << "the sort asks nothing of a read-only pane";
}

// The Japanese of real manual pages through the width and kana conversions: half width and
// back gives every line as it was, and the kanji and ASCII stay byte for byte.
TEST(TextCommands, JapaneseManualPagesRoundTrip)
{
    QProcess gzip;
    // The test needs gzip and the Japanese ls page from manpages-ja, and fails if either is
    // missing.
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), QStringLiteral("/usr/share/man/ja/man1/ls.1.gz")});
    ASSERT_TRUE(gzip.waitForFinished(10000));
    QByteArray page = gzip.readAllStandardOutput();
    ASSERT_GT(page.size(), 1000) << "the Japanese manual pages (manpages-ja) are needed";
    QByteArray text;
    // roff request lines starting with "." and empty lines are left out, so the text is the page's
    // prose.
    for (const QByteArray &line : page.split('\n'))
        if (!line.startsWith('.') && line.size() > 0)
            text += line + '\n';
    ASSERT_TRUE(QString::fromUtf8(text).contains(QStringLiteral("ディレクトリ")));

    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, text);
    QsciScintilla *pane = editor->SynEdit1();
    pane->selectAll(true);
    Do(form, "aaZenKanaToHan");
    const QString half = pane->text();
    EXPECT_FALSE(half.contains(QStringLiteral("ディレクトリ")));
    EXPECT_TRUE(half.contains(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ")));
    EXPECT_TRUE(half.contains(QStringLiteral("一覧表示")));
    Do(form, "aaHanKanaToZen");
    // Full width back from half width gives every byte of the original.
    EXPECT_EQ(pane->text().toUtf8(), text);
    Do(form, "aaZenKanaToHira");
    EXPECT_TRUE(pane->text().contains(QStringLiteral("でぃれくとり")));
    Do(form, "aaHiraToZenKana");
    EXPECT_TRUE(pane->text().contains(QStringLiteral("ディレクトリ")));
    // Four conversions were run, so four undos return to the original text.
    for (int i = 0; i < 4; ++i)
        Do(form, "aaUndo");
    EXPECT_EQ(pane->text().toUtf8(), text);
}

// Answers the sort dialog: checks what it offers, picks the comparison and presses OK.
TModalAnswers::TAnswer AnswerSort(bool numeric, bool expectRangeChoice, bool cancel = false)
{
    // expectRangeChoice means a selection exists. Only then can the user pick between all and
    // selected, and without one "all" is forced on.
    return [=](QWidget *modal) {
        auto *numSort = modal->findChild<QCheckBox *>(QStringLiteral("NumSort"));
        auto *strSort = modal->findChild<QCheckBox *>(QStringLiteral("StrSort"));
        auto *allSort = modal->findChild<QCheckBox *>(QStringLiteral("AllSort"));
        auto *selectSort = modal->findChild<QCheckBox *>(QStringLiteral("SelectSort"));
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("ソート"));
        EXPECT_EQ(allSort->isEnabled(), expectRangeChoice);
        EXPECT_EQ(selectSort->isEnabled(), expectRangeChoice);
        EXPECT_EQ(allSort->isChecked(), !expectRangeChoice);
        EXPECT_TRUE(strSort->isChecked());
        if (numeric) {
            numSort->click();
            // NumSort and StrSort behave as a pair: checking one clears the other.
            EXPECT_FALSE(strSort->isChecked()) << "the boxes of a group are a pair";
        }
        if (cancel) {
            static_cast<QDialog *>(modal)->reject();
            return;
        }
        // The OK button is found by its caption because it has no object name checked here.
        for (QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("OK(&O)"))
                button->click();
    };
}

// Numeric picks the number comparison; All switches to the whole text while a selection exists.
struct TSortCase
{
    const char *Name;
    const char *Command;
    const char *Text;
    int Selection[4]; // {-1}: none (caret at the start)
    bool Numeric;
    bool All; // switch to "全部" with a selection
    const char *Expected;
};

void PrintTo(const TSortCase &c, std::ostream *os) { *os << c.Name; }

class SortLines : public ::testing::TestWithParam<TSortCase>
{
};

TEST_P(SortLines, InOneUndoStep)
{
    const TSortCase &c = GetParam();
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, c.Text);
    QsciScintilla *pane = editor->SynEdit1();
    // A selection changes what the dialog offers, and AnswerSort checks that.
    const bool selected = c.Selection[0] >= 0;
    if (selected)
        pane->setSelection(c.Selection[0], c.Selection[1], c.Selection[2], c.Selection[3]);
    TModalAnswers answers;
    if (c.All)
        answers.Then([](QWidget *modal) {
            modal->findChild<QCheckBox *>(QStringLiteral("AllSort"))->click();
            EXPECT_FALSE(modal->findChild<QCheckBox *>(QStringLiteral("SelectSort"))->isChecked());
            // Accepts directly after the switch, leaving the comparison at its default of text.
            static_cast<QDialog *>(modal)->accept();
        });
    else
        answers.Then(AnswerSort(c.Numeric, selected));
    Do(form, c.Command);
    // Exactly one dialog appeared and was answered.
    EXPECT_EQ(answers.Left(), 0U);
    EXPECT_EQ(Text(editor), c.Expected);
    Do(form, "aaUndo");
    EXPECT_EQ(Text(editor), c.Text);
}

const TSortCase SortCases[] = {
    // The selection ends at the end of "a": the sorted lines take its place, and the line
    // break after them is the one that was there (no empty line is added).
    {"SelectedLines", "aaSortA", "b\na\nc\n", {0, 0, 1, 1}, false, false, "a\nb\nc\n"},
    {"SelectionEndingInColumnOne", "aaSortA", "z\nb\na\nc\n", {1, 1, 3, 0}, false, false, "z\na\nb\nc\n"},
    {"AllLinesWithoutSelection", "aaSortA", "b\na\n", {-1}, false, false, "a\nb\n"},
    {"AllLinesWithoutFinalBreak", "aaSortZ", "a\nc\nb", {-1}, false, false, "c\nb\na"},
    {"AllChosenWithSelection", "aaSortA", "d\nc\nb\na\n", {1, 0, 2, 1}, false, true, "a\nb\nc\nd\n"},
    {"NumericAscending", "aaSortA", "10\n9\nx\n", {-1}, true, false, "x\n9\n10\n"},
    {"NumericDescendingStable", "aaSortZ", "0\n-3\nx\n 12 \n", {-1}, true, false, " 12 \n0\nx\n-3\n"},
    // Case folded, equal lines keep their order; then code order.
    {"TextCaseInsensitiveStable", "aaSortA", "b\nB\na\nÄ\nä\nA\n", {-1}, false, false, "a\nA\nb\nB\nÄ\nä\n"},
    {"TextDescendingStable", "aaSortZ", "a\nb\nB\n", {-1}, false, false, "b\nB\na\n"},
    // Case-only differences early and a real one past the first eight bytes; a prefix goes first.
    {"TextLongSharedBeginnings", "aaSortA", "Source: files\\B\nsOURCE: files\\a\nSOURCE: FILES\n", {-1}, false, false,
     "SOURCE: FILES\nsOURCE: files\\a\nSource: files\\B\n"},
    {"TextDescendingFoldedStable", "aaSortZ", "ä\nb\nÄ\n", {-1}, false, false, "ä\nÄ\nb\n"},
    // ASCII lines beside folded ones, prefixes and an empty line; UTF-16 order puts a
    // character beyond U+FFFF (a surrogate pair) before the full-width letters.
    {"TextMixedScriptsInUtf16Order", "aaSortA", "ａ\nz\n😀\nＡb\nA\n\nab\na\n", {-1}, false, false,
     "\nA\na\nab\nz\n😀\nａ\nＡb\n"},
};

INSTANTIATE_TEST_SUITE_P(Family, SortLines, ::testing::ValuesIn(SortCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// Rejecting the dialog must leave neither a change nor the modified flag.
TEST(TextCommands, CancelledSortChangesNothing)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, "b\na\n");
    TModalAnswers answers;
    answers.Then(AnswerSort(false, false, true));
    Do(form, "aaSortA");
    EXPECT_EQ(Text(editor), "b\na\n");
    EXPECT_FALSE(editor->IsModified());
}

// Keys held by commands run those commands in a text pane instead of the pane's own job,
// also keys given in [HotKey]; a key no command holds any more goes back to the pane.
TEST(TextCommands, KeysReachTheirCommandsInATextPane)
{
    // The key of the upper case command gets Ctrl+L, which otherwise cuts the line.
    TShellFixture shell("[Tessarin]\nNoEditCheck=1\n[HotKey]\n選択範囲を大文字に(編集)=Ctrl+L\n");
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, "\tabc\nline\n");
    QsciScintilla *pane = editor->SynEdit1();
    form.activateWindow();
    // Shortcuts reach the pane only while the form is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    pane->setFocus();

    pane->setCursorPosition(0, 2);
    QTest::keyClick(pane, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    // The tab before "abc" went although the caret was inside the text.
    EXPECT_EQ(Text(editor), "abc\nline\n") << "Ctrl+Shift+U unindents instead of making upper case";
    pane->setSelection(0, 0, 0, 2);
    QTest::keyClick(pane, Qt::Key_L, Qt::ControlModifier);
    // Only the selected "ab" became upper case.
    EXPECT_EQ(Text(editor), "ABc\nline\n") << "Ctrl+L of [HotKey] instead of cutting the line";
    pane->setSelection(0, 0, 0, 1);
    QTest::keyClick(pane, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Text(editor), "Bc\nline\n") << "Ctrl+D deletes instead of duplicating";

    // Bookmarks: Ctrl+Alt+digit sets, Shift+Alt+digit goes to it.
    pane->setCursorPosition(1, 2);
    QTest::keyClick(pane, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    // BookmarkLine gives the 0-based line of bookmark 3, or -1 when it is not set.
    EXPECT_EQ(editor->BookmarkLine(3), 1);
    pane->setCursorPosition(0, 0);
    QTest::keyClick(pane, Qt::Key_3, Qt::ShiftModifier | Qt::AltModifier);
    int line = -1, index = -1;
    pane->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    Do(form, "aaAllFreeBook");
    EXPECT_EQ(editor->BookmarkLine(3), -1);

    // Ctrl+Shift+U given no command: the pane's own upper case again.
    TCommandKeyMap keys;
    // An empty key frees Ctrl+Shift+U from the command that held it above. The pane then makes the
    // selected "li" upper case itself.
    keys.Set("タブアンインデント(編集)", "");
    form.Commands().ApplyHotKeys(keys);
    pane->setSelection(1, 0, 1, 2);
    QTest::keyClick(pane, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(editor), "Bc\nLIne\n");
}

// ---- inserts -----------------------------------------------------------------------------

TEST(TextCommands, InsertFileDecodesItsTextOrReportsIt)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, "ab\n");
    // The caret sits between "a" and "b", so the decoded text is inserted there.
    editor->SynEdit1()->setCursorPosition(0, 1);
    // Shift_JIS "あ" CR LF "い", without a final line break.
    const QString sjis = shell.Write(QStringLiteral("sjis.txt"), QByteArray("\x82\xA0\r\n\x82\xA2"));
    // Beyond what the loader reads (sparse, so it costs nothing).
    const QString large = shell.Write(QStringLiteral("large.txt"), "x");
    // The file is grown to 9 MiB after writing one byte.
    ASSERT_TRUE(QFile::resize(large, 9 * 1024 * 1024));
    TModalAnswers answers;
    answers.Then(ChooseFile(sjis));
    Do(form, "aaAddFile");
    // CR LF became "\n", and with no final break "b" follows directly after the last inserted
    // character.
    EXPECT_EQ(Text(editor), "aあ\nい\nb\n");
    Do(form, "aaUndo");
    EXPECT_EQ(Text(editor), "ab\n");

    // A file dialog, then a message box about the large file, which must name its path.
    answers.Then(ChooseFile(large)).Then(Press(QMessageBox::Ok));
    Do(form, "aaAddFile");
    // The message may arrive after the command returns, so the test waits until both answers are
    // used.
    ASSERT_TRUE(WaitFor([&] { return answers.Left() == 0; }));
    ASSERT_EQ(answers.Seen().size(), 3U);
    EXPECT_TRUE(answers.Seen()[2].Text.contains(large));
    EXPECT_EQ(Text(editor), "ab\n");
    EXPECT_EQ(answers.Seen()[0].ObjectName, QStringLiteral("insertFileDialog"));
}

TEST(TextCommands, PathsAreWrittenAsTheScriptReadsThem)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    QDir().mkpath(shell.Path(QStringLiteral("doc")));
    QDir().mkpath(shell.Path(QStringLiteral("inc")));
    const QString file = shell.Write(QStringLiteral("inc/x y.isi"), "x");
    TEditor *editor = OpenText(shell, "", QStringLiteral("doc/a.iss"));
    TModalAnswers answers;
    // One file dialog for each of the three commands that follow.
    answers.Then(ChooseFile(file)).Then(ChooseFile(file)).Then(ChooseFile(file));
    Do(form, "aaAddInclude");
    // Marks where the include left the caret: after the inserted line.
    editor->SynEdit1()->insert(QStringLiteral("|"));
    editor->SynEdit1()->setCursorPosition(0, 0);
    Do(form, "aaRevPath");
    editor->SynEdit1()->setCursorPosition(0, 0);
    Do(form, "aaFullPath");
    // The full path is "Z:" followed by the path with slashes turned into backslashes.
    const QString full = QStringLiteral("Z:") + QString(file).replace(u'/', u'\\');
    EXPECT_EQ(editor->SynEdit1()->text().toStdString(),
              (full + QStringLiteral("..\\inc\\x y.isi#Include \"..\\inc\\x y.isi\"|")).toStdString());

    // An untitled document has no folder to be relative to.
    TEditor *untitled = form.OpenDocument(QString());
    answers.Then(ChooseFile(file));
    Do(form, "aaAddInclude");
    // With no folder to be relative to, the include holds the full path.
    EXPECT_EQ(untitled->SynEdit1()->text().toStdString(), QStringLiteral("#Include \"%1\"").arg(full).toStdString());
}

TEST(TextCommands, ColourCodesNameTheNamedColours)
{
    const struct
    {
        int Red, Green, Blue;
        const char *Code;
    } cases[] = {
        {0, 0, 0, "clBlack"},         {0x80, 0, 0, "clMaroon"},    {0, 0, 0x80, "clNavy"},
        {0xFF, 0, 0, "clRed"},        {0, 0, 0xFF, "clBlue"},      {0xC0, 0xDC, 0xC0, "clMoneyGreen"},
        {0xA6, 0xCA, 0xF0, "clSkyBlue"}, {0xFF, 0xFB, 0xF0, "clCream"}, {0xA0, 0xA0, 0xA4, "clMedGray"},
        {0xFF, 0xFF, 0xFF, "clWhite"}, {1, 2, 3, "$00030201"},      {0xAB, 0xCD, 0xEF, "$00EFCDAB"},
    };
    // An exact match gives the name; any other colour gives "$00" and blue, green, red in hex. (1,
    // 2, 3) gives $00030201.
    for (const auto &c : cases)
        EXPECT_EQ(TInsertCommands::ColourCode(c.Red, c.Green, c.Blue).toStdString(), c.Code) << c.Code;

    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, "x=\n");
    editor->SynEdit1()->setCursorPosition(0, 2);
    TModalAnswers answers;
    answers.Then([](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(0x80, 0x80, 0));
        dialog->accept();
    });
    Do(form, "aaAddColor");
    // (0x80, 0x80, 0) matches a named colour, so its name is inserted at the caret.
    EXPECT_EQ(Text(editor), "x=clOlive\n");
}

TEST(TextCommands, FontNameDialogRemembersOwnerDraw)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    // "-1" is read as checked, as the first check inside the answer expects.
    form.WriteMainSetting("FontEdit", "OwnerDraw", "-1");
    TEditor *editor = OpenText(shell, "");
    QString chosen;
    TModalAnswers answers;
    answers.Then([&chosen](QWidget *modal) {
        auto *dialog = static_cast<QDialog *>(modal);
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("フォント名の挿入"));
        auto *list = modal->findChild<QListWidget *>(QStringLiteral("FontList"));
        auto *ownerDraw = modal->findChild<QCheckBox *>(QStringLiteral("OwnerDrawCheck"));
        auto *ok = modal->findChild<QPushButton *>(QStringLiteral("OKBtn"));
        // A missing control rejects the dialog so that the command returns instead of waiting.
        if (!list || !ownerDraw || !ok || list->count() == 0) {
            ADD_FAILURE() << "no font list";
            dialog->reject();
            return;
        }
        EXPECT_TRUE(ownerDraw->isChecked());
        EXPECT_EQ(list->item(0)->font().family(), list->item(0)->text()) << "each name in its own font";
        EXPECT_FALSE(ok->isEnabled()) << "nothing selected yet";
        // Unchecking removes each item's own font.
        ownerDraw->click();
        EXPECT_FALSE(list->item(0)->data(Qt::FontRole).isValid()) << "all names in the dialog's font";
        list->setCurrentRow(0);
        EXPECT_TRUE(ok->isEnabled());
        chosen = list->currentItem()->text();
        // A double click on a name is OK.
        const QPoint row = list->visualItemRect(list->currentItem()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        // Rejects a dialog still open after the double click so that the test can finish.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the double click did not close the dialog";
            dialog->reject();
        }
    });
    Do(form, "aaAddFont");
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(editor->SynEdit1()->text(), chosen);
    // The unchecked box was saved as "0".
    EXPECT_EQ(form.ReadMainSetting("FontEdit", "OwnerDraw", "?"), "0");
}

TEST(TextCommands, GuidsAreNewInRegistryForm)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, "");
    Do(form, "aaGUID");
    QStringList guids{editor->SynEdit1()->text()};
    // The second GUID replaces the selected first one, so the text holds only the new one.
    editor->SynEdit1()->selectAll(true);
    Do(form, "aaGUID");
    guids << editor->SynEdit1()->text();
    const QRegularExpression form8444(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(form8444.match(guids[0]).hasMatch()) << guids[0].toStdString();
    EXPECT_TRUE(form8444.match(guids[1]).hasMatch()) << guids[1].toStdString();
    EXPECT_NE(guids[0], guids[1]);
}

// ---- imports -----------------------------------------------------------------------------

TEST(TextCommands, ImportedFilesGoRightBelowTheHeaderLastFirst)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    QDir().mkpath(shell.Path(QStringLiteral("data")));
    QStringList files;
    for (const char *name : {"A", "B", "C"})
        files << shell.Write(QStringLiteral("data/") + QLatin1String(name), "x");
    TEditor *editor = OpenText(shell, "[Setup]\nAppName=x\n\n[Files]\nSource: old;\n");
    // Run from the entry page, the import still ends on the text page.
    Do(form, "aaMoveFiles");
    TModalAnswers answers;
    answers.Then([&files](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(QFileInfo(files[0]).path());
        dialog->selectFile(QStringLiteral("\"A\" \"B\" \"C\""));
        static_cast<QDialog *>(dialog)->accept();
    });
    Do(form, "aaConvFileF");
    EXPECT_EQ(editor->SectionKind(), 0) << "the text page shows the lines";
    // Each file goes right below the [Files] header, so the last chosen ends up first. Each path
    // is relative to the document's folder with backslashes and DestDir "{app}", and the old line
    // stays after them.
    EXPECT_EQ(Text(editor), "[Setup]\nAppName=x\n\n[Files]\n"
                            "Source: \"data\\C\"; DestDir: \"{app}\";\n"
                            "Source: \"data\\B\"; DestDir: \"{app}\";\n"
                            "Source: \"data\\A\"; DestDir: \"{app}\";\n"
                            "Source: old;\n");
    EXPECT_TRUE(editor->IsModified());
    // The import is one undo step.
    Do(form, "aaUndo");
    EXPECT_EQ(Text(editor), "[Setup]\nAppName=x\n\n[Files]\nSource: old;\n");
}

// A generated tree with a link back to its parent: the walk lists by name, takes a linked
// file, and does not enter the linked folder (it would never end).
TEST(TextCommands, ImportedFolderIsWalkedByNameWithoutFollowingLinkedFolders)
{
    // ItemDirAddDir=1 puts the file's folder after {app} in DestDir.
    TShellFixture shell("[Tessarin]\nNoEditCheck=1\n[ScriptEdit]\nItemDirAddDir=1\n");
    TMainForm &form = shell.Form();
    QDir().mkpath(shell.Path(QStringLiteral("tree/sub")));
    shell.Write(QStringLiteral("tree/b.txt"), "b");
    shell.Write(QStringLiteral("tree/A.txt"), "a");
    shell.Write(QStringLiteral("tree/sub/c.txt"), "c");
    // sub/loop points back to tree. Entering it would repeat the walk without end.
    ASSERT_TRUE(QFile::link(shell.Path(QStringLiteral("tree")), shell.Path(QStringLiteral("tree/sub/loop"))));
    ASSERT_TRUE(QFile::link(shell.Path(QStringLiteral("tree/b.txt")), shell.Path(QStringLiteral("tree/link.txt"))));
    TEditor *editor = OpenText(shell, "[Setup]\nAppName=x\n");
    TModalAnswers answers;
    const QString folder = shell.Path(QStringLiteral("tree"));
    answers.Then([folder](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("取り込むディレクトリの選択"));
        dialog->setDirectory(QFileInfo(folder).path());
        dialog->selectFile(QFileInfo(folder).fileName());
        static_cast<QDialog *>(dialog)->accept();
    });
    Do(form, "aaConvFileDF");
    // The walk goes A.txt, b.txt, link.txt, sub by name ignoring case. Each line is inserted right
    // below the header, so the output is reversed. With no [Files] section, one is appended after
    // an empty line.
    EXPECT_EQ(Text(editor), "[Setup]\nAppName=x\n\n[Files]\n"
                            "Source: \"tree\\sub\\c.txt\"; DestDir: \"{app}\\tree\\sub\";\n"
                            "Source: \"tree\\link.txt\"; DestDir: \"{app}\\tree\";\n"
                            "Source: \"tree\\b.txt\"; DestDir: \"{app}\\tree\";\n"
                            "Source: \"tree\\A.txt\"; DestDir: \"{app}\\tree\";\n");
}

TEST(TextCommands, CodeSectionIsFoundOrCreated)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = OpenText(shell, "[Setup]\nAppName=x\n");
    Do(form, "aaMoveSetup");
    Do(form, "aaCreateCode");
    EXPECT_EQ(editor->SectionKind(), 0);
    // Run from the directive form, the new [Code] is appended after an empty line and the text
    // page is shown.
    EXPECT_EQ(Text(editor), "[Setup]\nAppName=x\n\n[Code]\n");
    int line = -1, index = -1;
    editor->ActiveSynEdit()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 4);
    EXPECT_TRUE(editor->IsModified());

    TEditor *other = OpenText(shell, "[Code]\nbegin\n[Files]\n", QStringLiteral("o.iss"));
    other->SynEdit1()->setCursorPosition(2, 0);
    Do(form, "aaCreateCode");
    other->ActiveSynEdit()->getCursorPosition(&line, &index);
    // An existing [Code] is found and the caret moves to the line after its header. The text is
    // unchanged.
    EXPECT_EQ(line, 1);
    EXPECT_EQ(Text(other), "[Code]\nbegin\n[Files]\n");
    EXPECT_FALSE(other->IsModified()) << "nothing was created";
}

} // namespace
