// Incremental search typed into the text panes, and the jump to a line and column.
#include "shelltestutil.h"

#include "editor.h"
#include "jumpform.h"
#include "testpaths.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

#include <Qsci/qsciscintilla.h>

#include <array>

#include <gtest/gtest.h>

namespace {

// Settings whose MigemoDir holds a libmigemo.so.1 that is no library: the engine stays absent
// and the typed text is the pattern itself.
QByteArray WithoutEngine(const QString &folder)
{
    WriteBytes(folder + QStringLiteral("/libmigemo.so.1"), "not a library\n");
    return "[Tessarin]\nNoEditCheck=1\nMigemoDir=" + folder.toUtf8() + "\n";
}

void Key(TMainForm &form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

// Types as the keyboard does: into the window, which hands the keys to its focus widget.
void Type(TMainForm &form, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(form.windowHandle(), *c);
}

QString State(TEditor &editor)
{
    auto *label = editor.findChild<QLabel *>(QStringLiteral("IncliState"));
    return label && label->isVisibleTo(&editor) ? label->text() : QString();
}

// The selection of the active pane as line and byte column of its start and end.
std::array<int, 4> Selection(TEditor &editor)
{
    QsciScintilla *pane = editor.ActiveSynEdit();
    std::array<int, 4> at{};
    for (int i : {0, 2}) {
        const long position = pane->SendScintilla(i == 0 ? QsciScintillaBase::SCI_GETSELECTIONSTART
                                                         : QsciScintillaBase::SCI_GETSELECTIONEND);
        at[i] = static_cast<int>(pane->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
        at[i + 1] = static_cast<int>(position - pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                                    static_cast<unsigned long>(at[i])));
    }
    return at;
}

void PutCaret(TEditor &editor, int line, int column)
{
    editor.ActiveSynEdit()->setCursorPosition(line, column);
}

class IncSearch : public ::testing::Test
{
protected:
    // Lines 0..3.
    static constexpr const char *Text = "ab abc\nxab abd\n!!ab1 abc\nend\n";

    TEditor &Open(const QByteArray &text = Text)
    {
        TEditor *editor = Form().OpenDocument(m_shell.Write(QStringLiteral("a.iss"), text));
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    TMainForm &Form() { return m_shell.Form(); }

    QTemporaryDir m_migemo;
    TShellFixture m_shell{WithoutEngine(m_migemo.path())};
};

TEST_F(IncSearch, KeysBuildTheTextAndSelectFromTheSelectionStart)
{
    TEditor &editor = Open();
    PutCaret(editor, 0, 1); // past the first "ab"
    RunCommand(Form(), "aaIncliserch");
    ASSERT_TRUE(editor.IncSearchActive());
    EXPECT_EQ(State(editor), QStringLiteral("検索:"));
    EXPECT_TRUE(editor.SynEdit1()->isReadOnly());
    EXPECT_TRUE(editor.SynEdit2()->isReadOnly());

    Type(Form(), "a");
    EXPECT_EQ(Selection(editor), (std::array{0, 1, 0, 1})) << "one character searches nothing";
    Type(Form(), "b");
    EXPECT_EQ(State(editor), QStringLiteral("検索:ab"));
    EXPECT_EQ(Selection(editor), (std::array{0, 3, 0, 5})) << "the next ab after the caret";

    // A third character searches again from the selection's start, so the match may stay.
    Type(Form(), "c");
    EXPECT_EQ(Selection(editor), (std::array{0, 3, 0, 6}));
    // Shift or Ctrl with Space: the next match, from the end of the selection.
    Key(Form(), Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(Selection(editor), (std::array{2, 6, 2, 9}));
    Key(Form(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Selection(editor), (std::array{2, 6, 2, 9})) << "no further match: the selection stays";

    // Backspace takes the last character off on release, without a search.
    Key(Form(), Qt::Key_Backspace);
    EXPECT_EQ(editor.IncSearchText(), QStringLiteral("ab"));
    EXPECT_EQ(State(editor), QStringLiteral("検索:ab"));
    EXPECT_EQ(Selection(editor), (std::array{2, 6, 2, 9}));
    Type(Form(), "d");
    EXPECT_EQ(Selection(editor), (std::array{2, 6, 2, 9})) << "abd lies before the selection: not found";

    // A blank and digits are taken; other characters add nothing.
    Key(Form(), Qt::Key_Escape);
    EXPECT_EQ(editor.IncSearchText(), QString());
    EXPECT_TRUE(editor.IncSearchActive());
    PutCaret(editor, 0, 0);
    Type(Form(), "!b 1~");
    EXPECT_EQ(editor.IncSearchText(), QStringLiteral("b 1")) << "~ is 0x7E, past z";
    Type(Form(), "#_^");
    EXPECT_EQ(editor.IncSearchText(), QStringLiteral("b 1_^")) << "_ and ^ lie between A and z";

    // The text typed is a regular expression, over lines that end in CR LF.
    Key(Form(), Qt::Key_Escape);
    PutCaret(editor, 0, 0);
    Type(Form(), "^xa");
    EXPECT_EQ(Selection(editor), (std::array{1, 0, 1, 2}));
    Type(Form(), ".$");
    EXPECT_EQ(editor.IncSearchText(), QStringLiteral("^xa")) << ". and $ are no search characters";

    // Escape clears a text, and ends the search when there is none.
    Key(Form(), Qt::Key_Escape);
    EXPECT_TRUE(editor.IncSearchActive());
    EXPECT_EQ(State(editor), QStringLiteral("検索:"));
    Key(Form(), Qt::Key_Escape);
    EXPECT_FALSE(editor.IncSearchActive());
    EXPECT_EQ(State(editor), QString());
    EXPECT_FALSE(editor.SynEdit1()->isReadOnly());

    // Nothing of this touched the text.
    EXPECT_EQ(editor.SynEdit1()->text(), QString::fromUtf8(Text));
    EXPECT_FALSE(editor.IsModified());
    Type(Form(), "z");
    EXPECT_TRUE(editor.SynEdit1()->text().contains(u'z')) << "typing edits again";
}

TEST_F(IncSearch, InvalidPatternIsToldInTheStatusLineAndTheSearchGoesOn)
{
    TEditor &editor = Open();
    RunCommand(Form(), "aaIncliserch");
    TModalAnswers answers;
    Type(Form(), "a[");
    QTest::qWait(30);
    EXPECT_TRUE(answers.Seen().empty()) << "no message box";
    EXPECT_TRUE(editor.IncSearchActive());
    EXPECT_TRUE(State(editor).startsWith(QStringLiteral("検索:a[  "))) << State(editor).toStdString();
    EXPECT_GT(State(editor).size(), 8);
    Key(Form(), Qt::Key_Backspace);
    Type(Form(), "b");
    EXPECT_EQ(State(editor), QStringLiteral("検索:ab"));
    EXPECT_EQ(Selection(editor), (std::array{0, 0, 0, 2}));
}

TEST_F(IncSearch, EndsOnFocusLossPageChangeAndAnyCommand)
{
    TEditor &editor = Open();
    const std::vector<std::pair<const char *, std::function<void()>>> ends = {
        {"focus to the routine list", [&] { editor.findChild<QComboBox *>()->setFocus(); }},
        {"another page", [&] { editor.ShowSectionPage(2); }},
        {"select all", [&] { RunCommand(Form(), "aaAllSelete"); }},
        {"split window", [&] { RunCommand(Form(), "aaWndYoko2"); }},
    };
    for (const auto &[name, end] : ends) {
        SCOPED_TRACE(name);
        editor.ShowScriptPage();
        editor.FocusText();
        PutCaret(editor, 0, 0);
        RunCommand(Form(), "aaIncliserch");
        Type(Form(), "ab");
        ASSERT_TRUE(editor.IncSearchActive());
        end();
        EXPECT_FALSE(editor.IncSearchActive());
        EXPECT_FALSE(editor.SynEdit1()->isReadOnly());
        EXPECT_EQ(editor.IncSearchText(), QString());
    }
    // Starting again starts with an empty text.
    editor.ShowScriptPage();
    editor.FocusText();
    RunCommand(Form(), "aaIncliserch");
    Type(Form(), "ab");
    RunCommand(Form(), "aaIncliserch");
    EXPECT_TRUE(editor.IncSearchActive());
    EXPECT_EQ(editor.IncSearchText(), QString());
}

TEST_F(IncSearch, CommandsOfThePageOfTextOnly)
{
    const char *const names[] = {"aaIncliserch", "aaJump"};
    EXPECT_EQ(EnabledStates(Form(), names), "00");
    TEditor &editor = Open();
    EXPECT_EQ(EnabledStates(Form(), names), "11");
    editor.ShowSectionPage(6);
    EXPECT_EQ(EnabledStates(Form(), names), "00");
}

TEST(IncSearchRomaji, KensakuSelectsTheJapaneseWordInAShiftJisScript)
{
    // A real Japanese script (Shift_JIS, LF) with one line of ours in the middle.
    const QString corpus = QString::fromStdString(TestPath("TESSARIN_CORPUS_DIR"));
    QByteArray bytes = ReadBytes(corpus + QStringLiteral("/iss/079-sakura-editor_sakura-sakura.iss"));
    ASSERT_FALSE(bytes.isEmpty());
    const qsizetype at = bytes.indexOf("[Files]");
    ASSERT_GT(at, 0);
    // "; kensaku: 全文検索の設定" in Shift_JIS: the romaji itself stands before the word.
    bytes.insert(at, "; kensaku: \x91\x53\x95\xb6\x8c\x9f\x8d\xf5\x82\xcc\x90\xdd\x92\xe8\n");

    TShellFixture shell; // MigemoDir empty: the system's engine and dictionaries
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("sakura.iss"), bytes));
    ASSERT_NE(editor, nullptr);
    const int line = static_cast<int>(bytes.left(at).count('\n'));
    PutCaret(*editor, line, 9); // past the romaji, on the colon
    RunCommand(form, "aaIncliserch");
    Type(form, "kensaku");
    EXPECT_EQ(editor->ActiveSynEdit()->selectedText(), QStringLiteral("検索"));
    EXPECT_EQ(Selection(*editor)[0], line);
    EXPECT_EQ(State(*editor), QStringLiteral("検索:kensaku"));
    EXPECT_FALSE(editor->IsModified());
}

TEST(Jump, LineTwelveColumnZeroIsTheStartOfTheTwelfthLine)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    QByteArray text;
    for (int i = 1; i <= 20; ++i)
        text += "\tline " + QByteArray::number(i) + "\n";
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("lines.iss"), text));
    ASSERT_NE(editor, nullptr);
    PutCaret(*editor, 3, 4);

    TModalAnswers answers;
    answers.Then([](QWidget *modal) {
        auto *line = modal->findChild<QLineEdit *>(QStringLiteral("Gyou"));
        auto *column = modal->findChild<QLineEdit *>(QStringLiteral("Retu"));
        ASSERT_TRUE(line && column);
        EXPECT_EQ(line->text(), QStringLiteral("0"));
        EXPECT_EQ(column->text(), QStringLiteral("0"));
        line->setText(QStringLiteral("12"));
        static_cast<QDialog *>(modal)->accept();
    });
    RunCommand(form, "aaJump");
    ASSERT_EQ(answers.Left(), 0u);
    EXPECT_EQ(answers.Seen().at(0).Title, QStringLiteral("移動"));
    int line = -1;
    int index = -1;
    editor->ActiveSynEdit()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 11);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(WaitFor([&] { return editor->CaretStatusText() == QStringLiteral("12:1"); }))
        << editor->CaretStatusText().toStdString();

    // Cancel moves nothing.
    answers.Then([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    RunCommand(form, "aaJump");
    editor->ActiveSynEdit()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 11);
}

TEST(Jump, FieldsAreClampedAndMinusOneKeepsTheCoordinate)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("t.iss"), "abc\n\tdef\nghijkl\n"));
    ASSERT_NE(editor, nullptr);
    QsciScintilla &pane = *editor->ActiveSynEdit();
    pane.setTabWidth(8);
    struct TCase
    {
        const char *Name;
        int Line, Column;
        int ExpectLine, ExpectIndex; // byte index in the line
    };
    // The caret starts on the third line ("ghijkl") at its second column.
    const TCase cases[] = {
        {"both", 3, 4, 2, 3},
        {"line 0 is the first", 0, 1, 0, 0},
        {"past the last line", 99, 1, 3, 0},
        {"column past the line end", 1, 50, 0, 3},
        {"column counts a tab to its stop", 2, 10, 1, 2},
        {"-1 line keeps the line", -1, 4, 2, 3},
        {"-1 column keeps the column", 1, -1, 0, 1},
        {"both -1", -1, -1, 2, 1},
    };
    for (const TCase &each : cases) {
        SCOPED_TRACE(each.Name);
        pane.setCursorPosition(2, 1);
        TJumpForm::MoveCaret(pane, each.Line, each.Column);
        int line = -1;
        int index = -1;
        pane.getCursorPosition(&line, &index);
        EXPECT_EQ(line, each.ExpectLine);
        EXPECT_EQ(index, each.ExpectIndex);
    }
    // A field that reads as no number gives -1.
    TJumpForm form2;
    form2.findChild<QLineEdit *>(QStringLiteral("Gyou"))->setText(QStringLiteral("x"));
    form2.findChild<QLineEdit *>(QStringLiteral("Retu"))->setText(QStringLiteral(" 7 "));
    EXPECT_EQ(form2.Line(), -1);
    EXPECT_EQ(form2.Column(), 7);
}

} // namespace
