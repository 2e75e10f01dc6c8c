#include "textcommands.h"

#include "appsettings.h"
#include "commandregistry.h"
#include "editor.h"
#include "lineprefix.h"
#include "linesort.h"
#include "mainform.h"
#include "paneedit.h"
#include "scintillalines.h"
#include "sectionkinds.h"
#include "sortform.h"
#include "texttransform.h"

#include <QAction>
#include <QString>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t found; (found = text.find(from, start)) != std::string_view::npos; start = found + from.size()) {
        out += text.substr(start, found - start);
        out += to;
    }
    out += text.substr(start);
    return out;
}

std::string ZenSpaceToHan(std::string_view text)
{
    return ReplaceAll(text, "\u3000", " ");
}

std::string TabToSpace(std::string_view text)
{
    return ReplaceAll(text, "\t", " ");
}

std::string SpaceToTab(std::string_view text)
{
    return ReplaceAll(text, " ", "\t");
}

// A line in the text sort. An ASCII line is compared straight from the text, its letters
// lowered (all the case folding ASCII has); any other line through its folded key: each
// character case-folded on its own (simple folding, a pair of surrogates as one character),
// in UTF-16. Comparing code unit by code unit gives the case-blind order of QString::compare;
// folding once per line instead of on every comparison, and reading ASCII lines in place,
// keeps a sort of 200,000 lines to a fraction of a second.
struct TSortLine
{
    std::string_view Ascii;
    const std::u16string *Key = nullptr; // set for a line with other characters
    size_t Index = 0;
};

std::u16string FoldedKey(std::string_view line)
{
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    std::u16string key;
    key.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, text.at(i + 1)));
            key += static_cast<char16_t>(QChar::highSurrogate(folded));
            key += static_cast<char16_t>(QChar::lowSurrogate(folded));
            ++i;
        } else {
            key += static_cast<char16_t>(QChar::toCaseFolded(unit.unicode()));
        }
    }
    return key;
}

char16_t LowerAscii(char c)
{
    return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

template <typename A, typename B> int CompareUnits(size_t lengthA, A unitA, size_t lengthB, B unitB)
{
    const size_t common = std::min(lengthA, lengthB);
    for (size_t i = 0; i < common; ++i) {
        const char16_t a = unitA(i);
        const char16_t b = unitB(i);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return lengthA < lengthB ? -1 : lengthA > lengthB ? 1 : 0;
}

int CompareAscii(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < common) {
        // Lines often share long beginnings; identical bytes are skipped eight at a time.
        while (i + 8 <= common && std::memcmp(a.data() + i, b.data() + i, 8) == 0)
            i += 8;
        for (const size_t end = std::min(common, i + 8); i < end; ++i) {
            if (a[i] == b[i])
                continue;
            const char16_t x = LowerAscii(a[i]);
            const char16_t y = LowerAscii(b[i]);
            if (x != y)
                return x < y ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int CompareFolded(const TSortLine &a, const TSortLine &b)
{
    const auto ascii = [](std::string_view text) { return [text](size_t i) { return LowerAscii(text[i]); }; };
    const auto wide = [](const std::u16string &key) { return [&key](size_t i) { return key[i]; }; };
    if (!a.Key && !b.Key)
        return CompareAscii(a.Ascii, b.Ascii);
    if (!a.Key)
        return CompareUnits(a.Ascii.size(), ascii(a.Ascii), b.Key->size(), wide(*b.Key));
    if (!b.Key)
        return CompareUnits(a.Key->size(), wide(*a.Key), b.Ascii.size(), ascii(b.Ascii));
    return CompareUnits(a.Key->size(), wide(*a.Key), b.Key->size(), wide(*b.Key));
}

// Text order of the sort: Unicode case folding, then code order; the same on every machine.
// Lines that compare equal keep their order in both directions.
std::vector<std::string_view> SortLinesAsText(const std::vector<std::string_view> &lines, TSortOrder order)
{
    std::vector<std::u16string> keys;
    keys.reserve(lines.size()); // never moves, so the lines can point at their keys
    std::vector<TSortLine> items(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        items[i].Index = i;
        const std::string_view line = lines[i];
        if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            items[i].Ascii = line;
        } else {
            keys.push_back(FoldedKey(line));
            items[i].Key = &keys.back();
        }
    }
    const int direction = order == TSortOrder::Ascending ? 1 : -1;
    std::sort(items.begin(), items.end(), [direction](const TSortLine &a, const TSortLine &b) {
        const int compared = CompareFolded(a, b) * direction;
        return compared != 0 ? compared < 0 : a.Index < b.Index;
    });
    std::vector<std::string_view> sorted;
    sorted.reserve(lines.size());
    for (const TSortLine &item : items)
        sorted.push_back(lines[item.Index]);
    return sorted;
}

} // namespace

TTextCommands::TTextCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    auto on = [this, &commands](const QString &name, auto handler) {
        if (QAction *action = commands.Action(name))
            connect(action, &QAction::triggered, this, [this, handler] {
                handler();
                m_form.UpdateActions();
            });
    };
    auto call = [this](void (TTextCommands::*method)()) { return [this, method] { (this->*method)(); }; };
    on(QStringLiteral("aaDeleteLine"), call(&TTextCommands::DeleteLine));
    on(QStringLiteral("aaDeleteWord"), call(&TTextCommands::DeleteWord));
    on(QStringLiteral("aaDeleteBOL"), call(&TTextCommands::DeleteToLineStart));
    on(QStringLiteral("aaDeleteEOL"), call(&TTextCommands::DeleteToLineEnd));
    on(QStringLiteral("aaDeleteDup"), call(&TTextCommands::DeleteDuplicateLines));
    on(QStringLiteral("aaSPIn"), call(&TTextCommands::SpaceIndent));
    on(QStringLiteral("aaSPUn"), call(&TTextCommands::SpaceUnindent));
    on(QStringLiteral("aaTabIn"), call(&TTextCommands::TabIndent));
    on(QStringLiteral("aaTabUn"), call(&TTextCommands::TabUnindent));
    on(QStringLiteral("aaComment"), call(&TTextCommands::Comment));
    on(QStringLiteral("aaUnComment"), call(&TTextCommands::Uncomment));
    on(QStringLiteral("aaSortA"), [this] { Sort(false); });
    on(QStringLiteral("aaSortZ"), [this] { Sort(true); });
    on(QStringLiteral("aaGyouFukusei"), call(&TTextCommands::DuplicateLine));

    const std::pair<const char *, std::string (*)(std::string_view)> conversions[] = {
        {"aaKomoji", ConvKomoji},
        {"aaOOmoji", ConvOOmoji},
        {"aaZenSpToHanSp", ZenSpaceToHan},
        {"aaTabToHanSP", TabToSpace},
        {"aaHanSPToTab", SpaceToTab},
        {"aaZenKanaToHan", ConvZenKanaToHan},
        {"aaHanKanaToZen", ConvHanKanaToZen},
        {"aaZenKanaToHira", ConvZenKanaToHira},
        {"aaHiraToZenKana", ConvHiraToZenKana},
        {"aaHaneiToZenEi", ConvHanEiToZenEi},
        {"aaZenEiToHanEi", ConvZenEiToHanEi},
    };
    for (const auto &[name, conversion] : conversions)
        on(QString::fromLatin1(name), [this, fn = conversion] { Convert(fn); });

    for (int i = 0; i < TEditor::BookmarkCount; ++i) {
        on(QStringLiteral("aaBook%1").arg(i), [this, i] { SetBookmark(i); });
        on(QStringLiteral("aaMoveBook%1").arg(i), [this, i] { GotoBookmark(i); });
    }
    on(QStringLiteral("aaAllFreeBook"), call(&TTextCommands::ClearBookmarks));
}

QsciScintilla *TTextCommands::TextPane() const
{
    TEditor *editor = m_form.ActiveEditor();
    return editor && editor->SectionKind() == ScriptKind ? editor->ActiveSynEdit() : nullptr;
}

void TTextCommands::RunControlCommand(unsigned int message)
{
    if (QsciScintilla *pane = TextPane())
        pane->SendScintilla(message);
}

void TTextCommands::DeleteLine()
{
    RunControlCommand(QsciScintillaBase::SCI_LINEDELETE);
}

void TTextCommands::DeleteToLineStart()
{
    RunControlCommand(QsciScintillaBase::SCI_DELLINELEFT);
}

void TTextCommands::DeleteToLineEnd()
{
    RunControlCommand(QsciScintillaBase::SCI_DELLINERIGHT);
}

void TTextCommands::DeleteWord()
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    const auto caret = static_cast<unsigned long>(pane->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const long start = pane->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION, caret, 1L);
    const long end = pane->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION, caret, 1L);
    if (start == end)
        return; // the caret is in no word
    SelectPaneRange(*pane, start, end);
    pane->removeSelectedText();
}

void TTextCommands::DuplicateLine()
{
    // The copy goes below the caret line; the caret stays in the original.
    RunControlCommand(QsciScintillaBase::SCI_LINEDUPLICATE);
}

template <typename MakeEdits>
void TTextCommands::EditLineStarts(MakeEdits &&makeEdits)
{
    QsciScintilla *pane = TextPane();
    if (!pane)
        return;
    TEditor &editor = *m_form.ActiveEditor();
    const TPaneLineRange range = SelectedLineRange(*pane);
    const std::vector<TLineStartEdit> edits = makeEdits(editor.Lines(), range.First, range.Last);
    if (!edits.empty() && !pane->isReadOnly()) {
        const TUndoGroup group(*pane);
        ApplyLineStartEdits(*pane, edits);
    }
    // The lines of the range stay selected whole, ready for the next such command.
    SelectPaneRange(*pane, LineStartPosition(*pane, range.First), LineEndPosition(*pane, range.Last));
}

void TTextCommands::SpaceIndent()
{
    const int width = std::max(0, m_form.Settings().eIndent);
    EditLineStarts([width](const TLineList &lines, int first, int last) {
        return IndentEdits(lines, first, last, std::string(static_cast<size_t>(width), ' '));
    });
}

void TTextCommands::SpaceUnindent()
{
    const int width = std::max(0, m_form.Settings().eIndent);
    EditLineStarts([width](const TLineList &lines, int first, int last) {
        return SpaceUnindentEdits(lines, first, last, width);
    });
}

void TTextCommands::TabIndent()
{
    const TAppSettings &settings = m_form.Settings();
    const std::string prefix =
        settings.eTabToSpace ? std::string(static_cast<size_t>(std::max(1, settings.eTab)), ' ') : std::string("\t");
    EditLineStarts([&prefix](const TLineList &lines, int first, int last) {
        return IndentEdits(lines, first, last, prefix);
    });
}

void TTextCommands::TabUnindent()
{
    const int width = std::max(1, m_form.Settings().eTab);
    EditLineStarts([width](const TLineList &lines, int first, int last) {
        return TabUnindentEdits(lines, first, last, width);
    });
}

void TTextCommands::Comment()
{
    EditLineStarts([](const TLineList &lines, int first, int last) { return CommentEdits(lines, first, last); });
}

void TTextCommands::Uncomment()
{
    EditLineStarts([](const TLineList &lines, int first, int last) { return UncommentEdits(lines, first, last); });
}

void TTextCommands::Convert(std::string (*conversion)(std::string_view))
{
    QsciScintilla *pane = TextPane();
    if (!pane || pane->isReadOnly() || !pane->hasSelectedText())
        return;
    const std::string before = PaneSelectedText(*pane);
    const std::string after = conversion(before);
    if (after == before)
        return;
    const long start = pane->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = pane->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    {
        const TUndoGroup group(*pane);
        ReplacePaneRange(*pane, start, end, after);
    }
    // The converted text stays selected, so that conversions can follow one another.
    SelectPaneRange(*pane, start, start + static_cast<long>(after.size()));
}

void TTextCommands::Sort(bool descending)
{
    QsciScintilla *pane = TextPane();
    if (!pane || pane->isReadOnly())
        return;
    TSortForm form(pane->hasSelectedText(), &m_form);
    if (form.exec() != QDialog::Accepted)
        return;

    const std::string_view buffer = PaneBuffer(*pane);
    long start = 0;
    long end = 0;
    std::vector<std::string_view> lines;
    if (form.AllLines()) {
        // A final line break ends the last line; it is no line of its own and stays last.
        lines = SplitBufferLines(buffer);
        end = static_cast<long>(buffer.size()) - (!buffer.empty() && buffer.back() == '\n' ? 1 : 0);
    } else {
        // The selected lines are replaced by the sorted ones; the line break after the last
        // of them stays where it is.
        const TPaneLineRange range = SelectedLineRange(*pane);
        start = LineStartPosition(*pane, range.First);
        end = LineEndPosition(*pane, range.Last);
        const std::string_view text = buffer.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        lines = SplitBufferLines(text);
        if (!text.empty() && text.back() == '\n')
            lines.emplace_back(); // the range's last line is empty
    }
    if (lines.size() < 2)
        return;
    const TSortOrder order = descending ? TSortOrder::Descending : TSortOrder::Ascending;
    const std::string sorted = JoinBufferLines(form.Numeric() ? SortLinesByNumber(lines, order) : SortLinesAsText(lines, order));
    if (sorted == buffer.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)))
        return;
    {
        const TUndoGroup group(*pane);
        ReplacePaneRange(*pane, start, end, sorted);
    }
    if (!form.AllLines())
        SelectPaneRange(*pane, start, start + static_cast<long>(sorted.size()));
}

void TTextCommands::DeleteDuplicateLines()
{
    QsciScintilla *pane = TextPane();
    if (!pane || pane->isReadOnly())
        return;
    const std::string_view buffer = PaneBuffer(*pane);
    const std::vector<std::string_view> lines = SplitBufferLines(buffer);
    const std::vector<std::string_view> kept = WithoutDuplicateLines(lines);
    if (kept.size() == lines.size())
        return;
    const long end = static_cast<long>(buffer.size()) - (buffer.back() == '\n' ? 1 : 0);
    const std::string text = JoinBufferLines(kept);
    const TUndoGroup group(*pane);
    ReplacePaneRange(*pane, 0, end, text);
}

void TTextCommands::SetBookmark(int index)
{
    if (QsciScintilla *pane = TextPane()) {
        int line = 0;
        int column = 0;
        pane->getCursorPosition(&line, &column);
        m_form.ActiveEditor()->ToggleBookmark(index, line);
    }
}

void TTextCommands::GotoBookmark(int index)
{
    if (TextPane())
        m_form.ActiveEditor()->GotoBookmark(index);
}

void TTextCommands::ClearBookmarks()
{
    if (TextPane())
        m_form.ActiveEditor()->ClearBookmarks();
}
