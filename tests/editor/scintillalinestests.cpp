/*
 * Tests that TScintillaLineList, which edits a QsciScintilla buffer directly, ends up with the
 * same lines as a TStringLineList built from the same text, for every text and edit listed. It
 * also tests that model edits made under one TUndoGroup come back with a single undo. The helpers
 * read the buffer's raw bytes and load text with the undo history emptied, so each case starts
 * from a known buffer with nothing to undo.
 */
#include <functional>
#include <string>
#include <vector>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include "directivewriter.h"
#include "linelist.h"
#include "scintillalines.h"
#include "sectionedit.h"
#include "sectionrange.h"

namespace {

// Reads the stored bytes through Scintilla's character pointer, taking the length from
// SCI_GETLENGTH, so line ends come back exactly as the buffer holds them; the final-line-end check
// relies on that.
std::string BufferText(QsciScintilla &pane)
{
    const long length = pane.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto *data = reinterpret_cast<const char *>(pane.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return std::string(data, static_cast<size_t>(length));
}

// Replaces the whole text and then empties the undo history, so a later undo can only reach edits
// made after loading.
void SetBuffer(QsciScintilla &pane, const std::string &text)
{
    pane.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    pane.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.data());
    pane.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

std::vector<std::string> AllLines(const TLineList &lines)
{
    std::vector<std::string> result;
    for (int i = 0; i < lines.Count(); ++i)
        result.push_back(lines.Get(i));
    return result;
}

// One edit applied the same way to both lists; Name only labels failures.
struct TEdit
{
    const char *Name;
    std::function<void(TLineList &)> Apply;
};

// The buffer's lines must behave exactly like the model's own line list, whatever the text
// ends with; the final line end must stay as it was.
TEST(ScintillaLineList, BehavesLikeTheModelsLineList)
{
    // The texts cover empty, no final line end, a final line end, lone line ends, and multibyte
    // UTF-8 with CRLF.
    const std::string texts[] = {"", "a", "a\n", "a\nb", "a\nb\n", "\n", "\n\n", "設定\r\n日本語"};
    const TEdit edits[] = {
        {"insert first", [](TLineList &l) { l.Insert(0, "新"); }},
        {"append", [](TLineList &l) { l.Insert(l.Count(), "end"); }},
        {"append twice", [](TLineList &l) { l.Insert(l.Count(), "x"); l.Insert(l.Count(), "y"); }},
        {"put last", [](TLineList &l) { l.Put(l.Count() - 1, "last"); }},
        {"delete last", [](TLineList &l) { l.Delete(l.Count() - 1); }},
        {"delete first", [](TLineList &l) { l.Delete(0); }},
        {"delete all", [](TLineList &l) { while (l.Count() > 0) l.Delete(0); }},
        {"out of range", [](TLineList &l) { l.Put(-1, "x"); l.Put(l.Count(), "x"); l.Delete(l.Count()); l.Insert(l.Count() + 1, "x"); }},
        {"set text", [](TLineList &l) { l.SetText("p\r\nq\rr"); }},
        {"insert block first", [](TLineList &l) { l.InsertLines(0, {"b1", "", "b3"}); }},
        {"append block", [](TLineList &l) { l.InsertLines(l.Count(), {"b1", "b2"}); }},
        {"block out of range", [](TLineList &l) { l.InsertLines(l.Count() + 1, {"x"}); l.InsertLines(0, {}); }},
    };
    QsciScintilla pane;
    // UTF-8 mode makes the pane treat the multibyte texts as UTF-8 characters.
    pane.setUtf8(true);
    TScintillaLineList lines(pane);
    for (const auto &text : texts) {
        for (const auto &edit : edits) {
            // Buffer and expected list are rebuilt for each edit, so edits never pile up across
            // cases.
            SetBuffer(pane, text);
            TStringLineList expected(text);
            // Both lists must agree before the edit, so a later mismatch comes from the edit and
            // not from the split into lines.
            ASSERT_EQ(AllLines(lines), expected.Lines()) << "text " << testing::PrintToString(text);
            edit.Apply(lines);
            edit.Apply(expected);
            EXPECT_EQ(AllLines(lines), expected.Lines()) << edit.Name << " on " << testing::PrintToString(text);
            // Get outside 0 to Count()-1 gives an empty string, at -1 and at Count().
            EXPECT_EQ(lines.Get(-1), "");
            EXPECT_EQ(lines.Get(lines.Count()), "");
            const std::string after = BufferText(pane);
            const bool endedWithBreak = !text.empty() && text.back() == '\n';
            // Checked only when the text ended in '\n' and something is left; for example "a\n"
            // after "append" must still end in '\n'.
            if (endedWithBreak && !after.empty()) {
                EXPECT_EQ(after.back(), '\n') << edit.Name << " on " << testing::PrintToString(text);
            }
        }
    }
}

TEST(ScintillaLineList, ModelEditUndoesInOneStep)
{
    QsciScintilla pane;
    pane.setUtf8(true);
    const std::string original = "[Setup]\nAppName=テスト\nAppVersion=1.0\n\n[Files]\n\n[Code]\n";
    SetBuffer(pane, original);
    TScintillaLineList lines(pane);
    {
        // The group closes at the end of this block, and the three edits inside it become one undo
        // step.
        const TUndoGroup group(pane);
        TSectionRange setup = FindSection(lines, "[Setup]");
        ASSERT_TRUE(setup.Exists());
        SetDirective("AppVersion", "2.0", lines, setup.startLine, setup.endLine);
        SetDirective("AppPublisher", "出版", lines, setup.startLine, setup.endLine);
        DeleteEmptySection("[Files]", lines);
    }
    // AppVersion is changed in place, AppPublisher goes in at the top of [Setup], and the empty
    // [Files] header goes out with one blank line.
    EXPECT_EQ(BufferText(pane), "[Setup]\nAppPublisher=出版\nAppName=テスト\nAppVersion=2.0\n\n[Code]\n");
    EXPECT_TRUE(pane.isModified());
    pane.undo();
    EXPECT_EQ(BufferText(pane), original);
    // Nothing older can be undone, because SetBuffer emptied the history.
    EXPECT_FALSE(pane.isUndoAvailable());
}

} // namespace
