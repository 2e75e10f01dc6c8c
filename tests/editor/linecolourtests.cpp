// Line colours of the text panes: the highlight rules and the bookmark colours, read from
// the drawn pixels where the background is concerned.
#include <QImage>

#include "appsettings.h"
#include "editortestsupport.h"
#include "linecolours.h"

// Colours in failure messages by name.
inline void PrintTo(const QColor &colour, std::ostream *out)
{
    *out << colour.name().toStdString();
}

namespace {

// Colours as the settings store them: red in the low byte.
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;

QColor Qt(TColor colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The background of a line as drawn, right of its text.
QColor Background(QsciScintilla *pane, int line)
{
    const QImage image = pane->viewport()->grab().toImage();
    const long position = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const int y = static_cast<int>(pane->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position));
    return image.pixelColor(image.width() - 30, y + 2);
}

// The text colour an indicator gives the start of a line; invalid when none does. Read
// after a paint, which is when the colours are set.
QColor TextColour(QsciScintilla *pane, int line)
{
    pane->viewport()->grab();
    const long position = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    for (unsigned long indicator = TLineColours::FirstIndicator; indicator <= 31; ++indicator) {
        if (pane->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, indicator, position) != 0) {
            const long rgb = pane->SendScintilla(QsciScintillaBase::SCI_INDICGETFORE, indicator);
            return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
        }
    }
    return {};
}

class LineColours : public EditorFixture
{
protected:
    std::unique_ptr<TEditor> Open(const std::vector<TLineHigiItem> &rules, const QByteArray &text)
    {
        m_rules = TLineHighlightRules(rules);
        m_context.LineRules = &m_rules;
        auto editor = MakeEditor();
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        EXPECT_TRUE(editor->LoadFromFile(WriteFile(QStringLiteral("a.iss"), text)));
        return editor;
    }

    QColor Paper(TEditor &editor) const { return editor.SynEdit1()->paper(); }

    TLineHighlightRules m_rules;
};

TEST_F(LineColours, FirstMatchingRuleColoursTheLine)
{
    m_settings.BColorF = clNone; // no bookmark colours here
    struct TCase
    {
        const char *Name;
        std::vector<TLineHigiItem> Rules;
        // Expected background per line of the text below; invalid: the pane's own paper.
        std::vector<QColor> Backgrounds;
    };
    const QByteArray text = "Source: a.exe\n; comment\nName: x\n";
    const TCase cases[] = {
        {"earlier rule wins", {{"a\\.exe", Black, Red}, {"Source", Black, Green}, {"^;", White, Blue}},
         {Qt(Red), Qt(Blue), {}}},
        {"caret paints every line", {{"^", Black, Yellow}}, {Qt(Yellow), Qt(Yellow), Qt(Yellow)}},
        {"invalid pattern never paints", {{"(", Black, Red}, {"Name", Black, Green}}, {{}, {}, Qt(Green)}},
        {"case-sensitive", {{"source", Black, Red}}, {{}, {}, {}}},
        {"none keeps the paper", {{"x", Black, clNone}, {"Name", Black, Red}}, {{}, {}, {}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        auto editor = Open(c.Rules, text);
        for (int line = 0; line < 3; ++line) {
            const QColor expected = c.Backgrounds[static_cast<size_t>(line)].isValid()
                                        ? c.Backgrounds[static_cast<size_t>(line)]
                                        : Paper(*editor);
            EXPECT_EQ(Background(editor->SynEdit1(), line), expected) << "line " << line;
        }
        EXPECT_FALSE(editor->IsModified());
    }
}

TEST_F(LineColours, TextColourAndBookmarkColoursYieldToARule)
{
    m_settings.BColorF = White;
    m_settings.BColorB = Blue;
    // The second rule matches but leaves both colours: a bookmark there stays uncoloured.
    auto editor = Open({{"Source", Yellow, Red}, {"keep", clNone, clNone}}, "Source: a\nplain\nkeep\nplain\n");
    auto *pane = editor->SynEdit1();
    for (int line : {0, 1, 2})
        editor->ToggleBookmark(line, line);

    EXPECT_EQ(Background(pane, 0), Qt(Red));
    EXPECT_EQ(TextColour(pane, 0), Qt(Yellow));
    EXPECT_EQ(Background(pane, 1), Qt(Blue)) << "bookmark colours where no rule matched";
    EXPECT_EQ(TextColour(pane, 1), Qt(White));
    EXPECT_EQ(Background(pane, 2), Paper(*editor));
    EXPECT_FALSE(TextColour(pane, 2).isValid());
    EXPECT_EQ(Background(pane, 3), Paper(*editor));

    // Taking the bookmark away takes its colours.
    editor->ToggleBookmark(1, 1);
    EXPECT_EQ(Background(pane, 1), Paper(*editor));
    EXPECT_FALSE(TextColour(pane, 1).isValid());
}

TEST_F(LineColours, ColoursFollowTypingUndoReloadAndTheSecondPane)
{
    m_settings.BColorF = clNone;
    auto editor = Open({{"Flags:", Black, Green}}, "Source: a\nSource: b\nSource: c\n");
    auto *upper = editor->SynEdit1();
    EXPECT_EQ(Background(upper, 1), Paper(*editor));

    // Typed into a match...
    upper->setFocus();
    upper->setCursorPosition(1, 9);
    TypeText(upper, QStringLiteral("; Flags: x"));
    EXPECT_EQ(Background(upper, 1), Qt(Green));
    EXPECT_EQ(Background(upper, 0), Paper(*editor));
    // ... and a new line after it, out of one.
    TypeText(upper, QStringLiteral("\nplain"));
    EXPECT_EQ(Background(upper, 1), Qt(Green));
    EXPECT_EQ(Background(upper, 2), Paper(*editor));
    EXPECT_EQ(Background(upper, 3), Paper(*editor)) << "the line moved down keeps its own colour";
    // A line break inside the match leaves neither half matching (the control keeps the
    // line's marks on the upper half).
    upper->setCursorPosition(1, 13);
    TypeText(upper, QStringLiteral("\n"));
    EXPECT_EQ(Background(upper, 1), Paper(*editor));
    EXPECT_EQ(Background(upper, 2), Paper(*editor));
    QTest::keyClick(upper, Qt::Key_Backspace);
    EXPECT_EQ(Background(upper, 1), Qt(Green)) << "joined again";
    // Out of the match by deleting.
    upper->setCursorPosition(1, 10);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(upper, Qt::Key_Delete);
    EXPECT_EQ(Background(upper, 1), Paper(*editor));

    // The second pane shows the same colours.
    editor->Split(Qt::Vertical);
    auto *lower = editor->SynEdit2();
    ASSERT_TRUE(lower->isVisible());
    upper->undo(); // the deletion comes back: a match again
    EXPECT_EQ(Background(upper, 1), Qt(Green));
    EXPECT_EQ(Background(lower, 1), Qt(Green));
    // Undoing the typing restores the first text; the line that held the match is plain.
    while (upper->isUndoAvailable())
        upper->undo();
    EXPECT_EQ(PaneText(upper), "Source: a\nSource: b\nSource: c\n");
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(Background(upper, line), Paper(*editor)) << line;
        EXPECT_EQ(Background(lower, line), Paper(*editor)) << line;
    }

    // Reloading with a match on another line moves the colour there.
    const QString path = editor->FileName();
    ChangeOutside(path, "Source: a\nSource: b\nFlags: c\n", 5);
    ASSERT_TRUE(editor->ReloadFromDisk());
    EXPECT_EQ(Background(upper, 2), Qt(Green));
    EXPECT_EQ(Background(lower, 2), Qt(Green));
    EXPECT_EQ(Background(upper, 0), Paper(*editor));
}

TEST_F(LineColours, ChangedRulesRepaintAnOpenWindow)
{
    m_settings.BColorF = clNone;
    auto editor = Open({{"Source", Black, Red}}, "Source: a\nName: b\n");
    EXPECT_EQ(Background(editor->SynEdit1(), 0), Qt(Red));

    m_rules = TLineHighlightRules({{"Name", Black, Green}});
    editor->ApplyLineRules();
    EXPECT_EQ(Background(editor->SynEdit1(), 0), Paper(*editor));
    EXPECT_EQ(Background(editor->SynEdit1(), 1), Qt(Green));
}

// Many rules of distinct colours: the first 22 backgrounds all show, each on its own line.
TEST_F(LineColours, ManyDistinctColoursShowAtOnce)
{
    m_settings.BColorF = clNone;
    std::vector<TLineHigiItem> rules;
    QByteArray text;
    for (int i = 0; i < 22; ++i) {
        rules.push_back({"^r" + std::to_string(i) + "$", static_cast<TColor>(0x10 * i), static_cast<TColor>(0x0A0B00 + i)});
        text += "r" + QByteArray::number(i) + "\n";
    }
    auto editor = Open(rules, text);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(Background(editor->SynEdit1(), i), Qt(0x0A0B00 + i)) << i;
}

} // namespace
