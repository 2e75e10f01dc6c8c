// Highlighting in the text panes, and that it stays right while the text is typed.
#include <QTest>

#include "editortestsupport.h"
#include "innosyn.h"
#include "isxcodesyn.h"
#include "scriptlexer.h"

namespace {

using ScriptLexer = EditorFixture;

// Paints the pane, which styles what it shows (the whole text in these small scripts).
void Paint(QsciScintilla *pane)
{
    pane->viewport()->repaint();
}

std::string Styles(QsciScintilla *pane)
{
    std::string styles;
    const long length = pane->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    for (long i = 0; i < length; ++i)
        styles += static_cast<char>(pane->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
    return styles;
}

int StyleOf(QsciScintilla *pane, const std::string &needle, int occurrence = 0)
{
    const std::string text = PaneText(pane);
    size_t at = text.find(needle);
    for (int i = 0; i < occurrence && at != std::string::npos; ++i)
        at = text.find(needle, at + 1);
    EXPECT_NE(at, std::string::npos) << needle;
    return static_cast<int>(pane->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
}

class ScriptLexerTyping : public ScriptLexer
{
protected:
    void SetUp() override
    {
        ScriptLexer::SetUp();
        m_editor = MakeEditor();
        m_editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_editor.get()));
    }

    void Load(const QByteArray &text)
    {
        ASSERT_TRUE(m_editor->LoadFromFile(WriteFile(QStringLiteral("a.iss"), text)));
        Paint(Pane());
    }

    QsciScintilla *Pane() const { return m_editor->SynEdit1(); }

    // The styles a window that opened the current text afresh gives it.
    std::string FreshStyles()
    {
        auto fresh = MakeEditor();
        fresh->show();
        const std::string text = PaneText(Pane());
        EXPECT_TRUE(fresh->LoadFromFile(WriteFile(QStringLiteral("fresh.iss"), QByteArray::fromStdString(text))));
        fresh->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        return Styles(fresh->SynEdit1());
    }

    std::unique_ptr<TEditor> m_editor;
};

const int CodeReserved = TScriptLexer::CodeStyle(TSynISXCodeSyn::atReservedWord);
const int CodeComment = TScriptLexer::CodeStyle(TSynISXCodeSyn::atComment);
const int ScriptSection = TScriptLexer::ScriptStyle(TSynInnoSyn::atSection);

TEST_F(ScriptLexerTyping, ALineTypedIntoOrOutOfCodeRestylesWhatFollows)
{
    Load("[Setup]\nAppName=A\n\n[Files]\nSource: begin\n\nbegin\n  x := 1;\nend;\n");
    EXPECT_NE(StyleOf(Pane(), "begin", 1), CodeReserved);
    EXPECT_EQ(StyleOf(Pane(), "[Files]"), ScriptSection);

    // Typing a [Code] header on the empty line 5 turns what follows into Pascal.
    Pane()->setCursorPosition(5, 0);
    TypeText(Pane(), QStringLiteral("[Code]"));
    Paint(Pane());
    EXPECT_EQ(StyleOf(Pane(), "begin", 1), CodeReserved);
    EXPECT_EQ(StyleOf(Pane(), "end;"), CodeReserved);
    EXPECT_EQ(Styles(Pane()), FreshStyles());

    // One backspace makes it "[Code" - no header - and the lines below go back.
    QTest::keyClick(Pane(), Qt::Key_Backspace);
    Paint(Pane());
    EXPECT_NE(StyleOf(Pane(), "begin", 1), CodeReserved);
    EXPECT_EQ(Styles(Pane()), FreshStyles());

    // A header typed above the [Code] part ends it there.
    TypeText(Pane(), QStringLiteral("]"));
    Pane()->setCursorPosition(7, 0);
    TypeText(Pane(), QStringLiteral("[Run]\n"));
    Paint(Pane());
    EXPECT_NE(StyleOf(Pane(), "end;"), CodeReserved);
    EXPECT_EQ(Styles(Pane()), FreshStyles());
}

TEST_F(ScriptLexerTyping, AnOpenCommentCarriesToTheFollowingLines)
{
    Load("[Code]\nprocedure A;\nbegin\nend;\n[Files]\nSource: x\n");
    Pane()->setCursorPosition(1, 0);
    TypeText(Pane(), QStringLiteral("{ 日本語"));
    Paint(Pane());
    EXPECT_EQ(StyleOf(Pane(), "begin"), CodeComment);
    EXPECT_NE(StyleOf(Pane(), "Source"), CodeComment) << "a header still ends [Code]";
    EXPECT_EQ(Styles(Pane()), FreshStyles());

    // Closed from the second pane: both panes show one buffer and one set of styles.
    m_editor->Split(Qt::Vertical);
    auto *lower = m_editor->SynEdit2();
    lower->setCursorPosition(2, 0);
    TypeText(lower, QStringLiteral("}"));
    Paint(lower);
    Paint(Pane());
    EXPECT_EQ(StyleOf(Pane(), "begin"), CodeReserved);
    EXPECT_EQ(Styles(Pane()), FreshStyles());

    // Undoing everything gives the styles of the text as loaded.
    while (Pane()->isUndoAvailable())
        Pane()->undo();
    Paint(Pane());
    EXPECT_EQ(Styles(Pane()), FreshStyles());
}

TEST_F(ScriptLexerTyping, EditsInAndBelowTheStyledTopOfALongScriptKeepItsStyles)
{
    // Far longer than the pane shows: painting styles its top only, the rest is styled as
    // it comes into view (here: all at once, going on from where painting stopped).
    QByteArray text;
    for (int i = 0; i < 400; ++i)
        text += "[Files]\nSource: a\n[Code]\nbegin\n  x := 1;\nend;\n";
    Load(text);
    struct TEdit
    {
        int Line;
        int RemovedLines;
        const char *Inserted;
    };
    const TEdit edits[] = {
        {3, 0, "{ "},         // an open comment in the styled top runs on below it
        {2000, 0, "}"},       // closed far below what was styled
        {10, 1500, ""},       // lines deleted from the styled top to far below it
        {1, 0, "[Code]\n{"}, // lines inserted at the top
        {2, 1, ""},           // and deleted there
    };
    for (const TEdit &edit : edits) {
        const auto lineStart = [&](int line) {
            return Pane()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        };
        const long at = lineStart(edit.Line);
        if (edit.RemovedLines > 0)
            Pane()->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(at),
                                  lineStart(edit.Line + edit.RemovedLines) - at);
        Pane()->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at), edit.Inserted);
        Paint(Pane());
        Pane()->SendScintilla(QsciScintillaBase::SCI_COLOURISE,
                              static_cast<unsigned long>(Pane()->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED)), -1L);
        EXPECT_EQ(Styles(Pane()), FreshStyles()) << "edit at line " << edit.Line;
    }
}

TEST_F(ScriptLexer, ColoursComeFromTheColourFiles)
{
    TSynAttributes script = TSynInnoSyn::DefaultAttributes();
    script[TSynInnoSyn::atSection].Foreground = SynRgb(1, 2, 3);
    script[TSynInnoSyn::atSection].Background = SynRgb(200, 201, 202);
    script[TSynInnoSyn::atSection].Style = fsBold | fsItalic;
    m_context.ScriptAttributes = &script;
    auto editor = MakeEditor();
    auto *pane = editor->SynEdit1();
    const auto style = static_cast<unsigned long>(ScriptSection);
    EXPECT_EQ(pane->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style), SynRgb(1, 2, 3));
    EXPECT_EQ(pane->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style), SynRgb(200, 201, 202));
    EXPECT_TRUE(pane->lexer()->font(ScriptSection).bold());
    EXPECT_EQ(pane->SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, style), 1);
    // An attribute without a colour of its own shows the editor's background.
    const auto plainCode = static_cast<unsigned long>(TScriptLexer::CodeStyle(TSynISXCodeSyn::atIdentifier));
    EXPECT_EQ(pane->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, plainCode),
              pane->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, static_cast<unsigned long>(TScriptLexer::PlainStyle)));
    EXPECT_FALSE(pane->lexer()->font(static_cast<int>(plainCode)).bold());
}

} // namespace
