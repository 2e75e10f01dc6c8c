#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "codescheme.h"
#include "highlightstates.h"
#include "tokentext.h"

namespace {

TEST(SectionSwitch, Markers)
{
    struct
    {
        std::string_view Line;
        size_t Start;
        size_t End;
    } cases[] = {
        {"[Code]", 6, 0},
        {"[code]", 6, 0},
        {"[CODE] ; x", 6, 0},
        {" \t[Code]", 8, 0},
        {"[Code]]", 6, 0},
        {"x[Code]", 0, 0},
        {"[Codex]", 0, 7},
        {"[Code ]", 0, 7},
        {"[Files]", 0, 7},
        {"  [Setup]", 0, 9},
        {"[]", 0, 2},
        {"[]x]", 0, 2},
        {"[C]", 0, 3},
        {"[Co]", 0, 4},
        {"[cod]", 0, 5},
        {"[Files] ; see [Code]", 0, 20},
        {"[Files", 0, 0},
        {"[Code", 0, 0},
        {"Source: x", 0, 0},
        {"", 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CodeStartMarker(c.Line), c.Start) << c.Line;
        EXPECT_EQ(CodeEndMarker(c.Line), c.End) << c.Line;
    }
}

TEST(SectionSwitch, MarkersAgreeWithTheExpressions)
{
    // The switch is defined by two regular expressions; the hand-written tests must match
    // exactly what they match, on many small lines made of the characters that matter.
    const std::regex start(R"(^[\t ]*\[[Cc][Oo][Dd][Ee]\])");
    const std::regex end(R"(^[\t ]*\[(|[^Cc].*|[Cc](|[^Oo].*|[Oo](|[^dD].*|[Dd](|[^eE].*|[Ee][^\]].*))))\])");
    const std::string alphabet = " \t[]cCoOdDeEx;";
    std::mt19937 random(4242);
    for (int round = 0; round < 30000; ++round) {
        std::string line;
        const int length = static_cast<int>(random() % 11);
        if (random() % 2)
            line = "[";
        for (int i = 0; i < length; ++i)
            line += alphabet[random() % alphabet.size()];
        std::smatch match;
        const size_t startLength = std::regex_search(line, match, start) ? match.length(0) : 0;
        const size_t endLength = std::regex_search(line, match, end) ? match.length(0) : 0;
        ASSERT_EQ(CodeStartMarker(line), startLength) << '"' << line << '"';
        ASSERT_EQ(CodeEndMarker(line), endLength) << '"' << line << '"';
    }
}

std::vector<std::string> Highlight(const std::vector<std::string_view> &lines)
{
    TScriptHighlighter highlighter;
    THighlightState state;
    std::vector<std::string> texts;
    for (auto line : lines) {
        std::vector<TSynToken> tokens;
        state = highlighter.ScanLine(line, state, tokens);
        texts.push_back(TokenText(line, tokens));
    }
    return texts;
}

TEST(SectionSwitch, CodePartRunsToTheNextOtherHeader)
{
    const std::vector<std::string_view> lines = {
        "[Setup]",
        "AppName=x",
        "[Code] { open",
        "still open",
        "[code] }",
        "[Files] ; rest",
        "Source: x",
        "[Code]",
        "{ never closed",
        "[Setup] x",
        "[CODE]",
        "begin",
        "[]",
        "begin",
    };
    const std::vector<std::string> expected = {
        "section'[Setup]'",
        "key'AppName' string'=x'",
        // The rest of the header line already belongs to [Code].
        "marker'[Code]' space' ' comment'{ open'",
        "comment'still open'",
        // A second [Code] header inside the part is no switch.
        "comment'[code] }'",
        "marker'[Files]' space' ' comment'; rest'",
        "key'Source' symbol':' space' ' identifier'x'",
        "marker'[Code]'",
        "comment'{ never closed'",
        // Another header ends the part even inside an open comment, and the next part
        // starts afresh.
        "marker'[Setup]' space' ' identifier'x'",
        "marker'[CODE]'",
        "reserved-word'begin'",
        "marker'[]'",
        "identifier'begin'",
    };
    EXPECT_EQ(Highlight(lines), expected);
}

TEST(SectionSwitch, ScriptWithoutCodeUsesOnlyTheScriptHighlighter)
{
    TScriptHighlighter highlighter;
    THighlightState state;
    for (std::string_view line : {"[Setup]", "begin", "{ x", "procedure InitializeSetup;", "[Codex]", "end"}) {
        std::vector<TSynToken> tokens;
        state = highlighter.ScanLine(line, state, tokens);
        EXPECT_FALSE(state.InCode) << line;
        for (const auto &token : tokens)
            EXPECT_EQ(token.Scheme, TSynScheme::Script) << line;
    }
}

TEST(SectionSwitch, StatePacksIntoAnInteger)
{
    for (const THighlightState state : {THighlightState{}, THighlightState{true, 0}, THighlightState{true, 12},
                                        THighlightState{false, 3}})
        EXPECT_EQ(THighlightState::FromInt(state.ToInt()), state);
}

// A document being edited: keeps its lines and the incremental states side by side, and
// checks after every edit that the states equal those of a scan from scratch.
class TEditedDocument
{
public:
    explicit TEditedDocument(std::vector<std::string> lines) : m_lines(std::move(lines))
    {
        m_states.Reset(static_cast<int>(m_lines.size()));
        m_states.Update(Text());
    }

    // Replaces lines [first, first+removed) by inserted; returns the rescanned range.
    std::pair<int, int> Edit(int first, int removed, std::vector<std::string> inserted)
    {
        const std::vector<THighlightState> before = FullScan();
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + first + removed);
        m_lines.insert(m_lines.begin() + first, inserted.begin(), inserted.end());
        m_states.Replace(first, removed, static_cast<int>(inserted.size()));
        const auto range = m_states.Update(Text());

        const std::vector<THighlightState> after = FullScan();
        EXPECT_EQ(m_states.Count(), static_cast<int>(m_lines.size()));
        for (int i = 0; i < m_states.Count(); ++i)
            EXPECT_EQ(m_states.After(i), after[static_cast<size_t>(i)]) << "line " << i;
        // Every line whose text or starting state changed must have been rescanned, so the
        // editor restyles it.
        const int inserts = static_cast<int>(inserted.size());
        for (int i = 0; i < static_cast<int>(m_lines.size()); ++i) {
            const bool textChanged = i >= first && i < first + inserts;
            const int oldIndex = i < first + inserts ? i : i - inserts + removed;
            const THighlightState oldBefore =
                oldIndex <= 0 ? THighlightState{} : before[static_cast<size_t>(oldIndex - 1)];
            const THighlightState newBefore = i == 0 ? THighlightState{} : after[static_cast<size_t>(i - 1)];
            if (textChanged || (i >= first && oldBefore != newBefore)) {
                EXPECT_TRUE(i >= range.first && i < range.second) << "line " << i << " not restyled";
            }
        }
        return range;
    }

    const THighlightStates &States() const { return m_states; }
    int Count() const { return static_cast<int>(m_lines.size()); }

private:
    THighlightStates::TLineText Text() const
    {
        return [this](int i) { return std::string_view(m_lines[static_cast<size_t>(i)]); };
    }

    std::vector<THighlightState> FullScan() const
    {
        TScriptHighlighter highlighter;
        std::vector<THighlightState> states;
        THighlightState state;
        std::vector<TSynToken> tokens;
        for (const auto &line : m_lines) {
            state = highlighter.ScanLine(line, state, tokens);
            states.push_back(state);
        }
        return states;
    }

    std::vector<std::string> m_lines;
    THighlightStates m_states;
};

TEST(IncrementalStates, TypingIntoAndOutOfCode)
{
    TEditedDocument doc({"[Setup]", "AppName=x", "[Cod", "x := 1;", "y := 2;", "[Files]", "Source: a", "Flags: x"});
    EXPECT_FALSE(doc.States().After(4).InCode);

    // Finishing the header turns the lines up to [Files] into code; the rest is untouched.
    EXPECT_EQ(doc.Edit(2, 1, {"[Code]"}), std::make_pair(2, 6));
    EXPECT_TRUE(doc.States().After(3).InCode);
    EXPECT_FALSE(doc.States().After(5).InCode);

    // Opening a comment carries to the next line, then stops at the header.
    EXPECT_EQ(doc.Edit(3, 1, {"x := 1; {"}), std::make_pair(3, 6));
    EXPECT_EQ(doc.States().After(4).Pascal, TPascalScanner::rsBor);

    // An edit that leaves the end state as it was rescans only its own line.
    EXPECT_EQ(doc.Edit(4, 1, {"y := 3;"}), std::make_pair(4, 5));

    // Breaking the header again takes the lines back out of code.
    EXPECT_EQ(doc.Edit(2, 1, {"[Code"}), std::make_pair(2, 6));
    EXPECT_FALSE(doc.States().After(3).InCode);

    // A header typed inside the code part ends it early.
    doc.Edit(2, 1, {"[Code]"});
    EXPECT_EQ(doc.Edit(4, 0, {"[Icons]"}), std::make_pair(4, 7));
    EXPECT_FALSE(doc.States().After(5).InCode);

    // Deleting the header.
    doc.Edit(2, 1, {});
    EXPECT_FALSE(doc.States().After(2).InCode);
}

TEST(IncrementalStates, SeveralEditsBeforeOneUpdate)
{
    std::vector<std::string> lines = {"[Code]", "a", "b", "c", "d", "[Files]", "x"};
    THighlightStates states;
    states.Reset(static_cast<int>(lines.size()));
    const auto text = [&](int i) { return std::string_view(lines[static_cast<size_t>(i)]); };
    EXPECT_EQ(states.Update(text), std::make_pair(0, 7));
    EXPECT_EQ(states.Update(text), std::make_pair(0, 0));

    lines[1] = "{";
    states.Replace(1, 1, 1);
    lines.erase(lines.begin() + 3);
    states.Replace(3, 1, 0);
    lines.insert(lines.begin() + 4, "}");
    states.Replace(4, 0, 1);
    states.Update(text);
    // lines: [Code], {, b, d, }, [Files], x
    const std::vector<uint8_t> ranges = {0, TPascalScanner::rsBor, TPascalScanner::rsBor, TPascalScanner::rsBor, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(states.After(i), (THighlightState{true, ranges[static_cast<size_t>(i)]})) << i;
    EXPECT_FALSE(states.After(5).InCode);
}

TEST(IncrementalStates, RandomEditsMatchAFullScan)
{
    const std::vector<std::string> pool = {
        "[Code]", "[Setup]", "[code]", "[]", "{", "}", "(*", "*)", "{$IFDEF X", "asm", "end;", "x := 1;",
        "#include \"a\"", "{#x}", "'{'", "// {", "AppName=x", "",
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back(pool[static_cast<size_t>(i * 7) % pool.size()]);
    TEditedDocument doc(lines);
    std::mt19937 random(77);
    for (int round = 0; round < 400 && !HasFailure(); ++round) {
        const int count = doc.Count();
        const int first = static_cast<int>(random() % static_cast<unsigned>(count + 1));
        const int removed = first == count ? 0 : static_cast<int>(random() % std::min(3u, static_cast<unsigned>(count - first) + 1));
        std::vector<std::string> inserted;
        for (unsigned n = random() % 3; n > 0; --n)
            inserted.push_back(pool[random() % pool.size()]);
        doc.Edit(first, removed, inserted);
    }
}

} // namespace
