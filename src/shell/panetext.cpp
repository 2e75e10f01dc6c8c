/*
 * Maps between a CR LF-joined copy of a pane's text and the pane's LF buffer. The copy is taken at
 * construction. PanePosition and Offset convert through line and byte column, so they stay correct
 * only while the pane's lines match the copy. Selection folds all of the pane's selections into
 * one range, adding a column rectangle for a box selection. Select, ReplaceSelection and ApplyText
 * write back to the pane, and ApplyText retakes the copy afterwards.
 */
#include "panetext.h"

#include "scintillalines.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <climits>

namespace {

// UTF-8 continuation bytes have the bit pattern 10xxxxxx, so the top two bits are masked and
// compared.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Whether a cut before offset would split a character or a CR LF pair of text.
bool SplitsAt(std::string_view text, size_t offset)
{
    // A cut at either end of the text never splits anything.
    if (offset == 0 || offset >= text.size())
        return false;
    // In "a\r\nb", offset 2 falls between CR and LF and splits the pair; offset 3 does not.
    return IsContinuationByte(text[offset]) || (text[offset - 1] == '\r' && text[offset] == '\n');
}

} // namespace

std::string ToPaneLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    // Only a CR that is directly followed by LF is dropped: "a\r\nb\r" becomes "a\nb\r".
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            result += text[i];
    return result;
}

TPaneText::TPaneText(QsciScintilla &pane) : m_pane(pane), m_text(TScintillaLineList(pane).Buffer()) {}

long TPaneText::Send(unsigned int message, unsigned long wParam, long lParam) const
{
    return m_pane.SendScintilla(message, wParam, lParam);
}

long TPaneText::PanePosition(size_t offset) const
{
    const TTextPoint point = m_text.Point(offset);
    return Send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(point.Line)) + point.Column;
}

size_t TPaneText::Offset(long panePosition) const
{
    // Reverse mapping: the pane line, then the byte distance from that line's start as the column,
    // then the copy's offset.
    const int line = static_cast<int>(Send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(panePosition)));
    const long lineStart = Send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return m_text.Offset({line, static_cast<int>(panePosition - lineStart)});
}

TTextPoint TPaneText::ColumnPoint(size_t offset) const
{
    // Unlike PanePosition, the column here is SCI_GETCOLUMN's display column, with tabs expanded,
    // to match the box columns.
    const long position = PanePosition(offset);
    return {static_cast<int>(Send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))),
            static_cast<int>(Send(QsciScintillaBase::SCI_GETCOLUMN, static_cast<unsigned long>(position)))};
}

TFindSelection TPaneText::Selection() const
{
    TFindSelection selection;
    const int count = static_cast<int>(Send(QsciScintillaBase::SCI_GETSELECTIONS));
    // Starting from the extremes lets the loop find the smallest start and largest end over all
    // selections; any gaps between them are included.
    long start = LONG_MAX, end = 0;
    for (int i = 0; i < count; ++i) {
        start = std::min(start, Send(QsciScintillaBase::SCI_GETSELECTIONNSTART, static_cast<unsigned long>(i)));
        end = std::max(end, Send(QsciScintillaBase::SCI_GETSELECTIONNEND, static_cast<unsigned long>(i)));
    }
    // With no selections reported, an empty selection at the caret is used.
    if (count == 0)
        start = end = Send(QsciScintillaBase::SCI_GETCURRENTPOS);
    selection.Start = Offset(start);
    selection.End = Offset(end);
    // Zero means the selection is not rectangular, so it is returned without a box.
    if (Send(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) == 0)
        return selection;
    // The rectangle in the pane's columns (tabs expanded, virtual space counted); one
    // selection per line, each from the left to the right edge.
    selection.Box = true;
    // The minima and maxima are taken separately for lines and columns, so the rectangle covers
    // every sub-selection.
    TTextPoint first{INT_MAX, INT_MAX}, last{0, 0};
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<unsigned long>(i);
        const long anchor = Send(QsciScintillaBase::SCI_GETSELECTIONNANCHOR, n);
        const long caret = Send(QsciScintillaBase::SCI_GETSELECTIONNCARET, n);
        const int line = static_cast<int>(Send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(anchor)));
        // Virtual space is added so a box reaching past a short line's end keeps its width; for
        // example, an anchor at column 3 with 5 virtual spaces counts as column 8.
        const int anchorColumn = static_cast<int>(Send(QsciScintillaBase::SCI_GETCOLUMN, static_cast<unsigned long>(anchor)) +
                                                  Send(QsciScintillaBase::SCI_GETSELECTIONNANCHORVIRTUALSPACE, n));
        const int caretColumn = static_cast<int>(Send(QsciScintillaBase::SCI_GETCOLUMN, static_cast<unsigned long>(caret)) +
                                                 Send(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, n));
        const int left = std::min(anchorColumn, caretColumn);
        const int right = std::max(anchorColumn, caretColumn);
        first = {std::min(first.Line, line), std::min(first.Column, left)};
        last = {std::max(last.Line, line), std::max(last.Column, right)};
    }
    selection.BoxBegin = first;
    selection.BoxEnd = last;
    // The lambda captures this, so the selection must not be used after this TPaneText is gone.
    selection.BoxPoint = [this](size_t offset) { return ColumnPoint(offset); };
    return selection;
}

void TPaneText::Select(size_t start, size_t end) const
{
    Send(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(PanePosition(start)), PanePosition(end));
}

void TPaneText::ReplaceSelection(std::string_view text) const
{
    // Line ends are converted to LF first; c_str supplies the null-terminated string that
    // SCI_REPLACESEL reads.
    const std::string paneText = ToPaneLineEnds(text);
    m_pane.SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL, paneText.c_str());
}

void TPaneText::ApplyText(std::string_view newText)
{
    const std::string_view oldText = Text();
    size_t prefix = 0;
    const size_t shorter = std::min(oldText.size(), newText.size());
    while (prefix < shorter && oldText[prefix] == newText[prefix])
        ++prefix;
    // The prefix is backed off so the edit never starts inside a UTF-8 character or a CR LF pair
    // of either text. With old "a\r\n" and new "a\rx", the prefix of 2 drops to 1.
    while (SplitsAt(oldText, prefix) || SplitsAt(newText, prefix))
        --prefix;
    size_t suffix = 0;
    // The suffix is capped at shorter minus prefix so it cannot overlap the prefix. For old "abc"
    // and new "abXbc", prefix 2 and suffix 1 leave old [2,2) to be replaced by "Xb".
    while (suffix < shorter - prefix && oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    while (suffix > 0 && (SplitsAt(oldText, oldText.size() - suffix) || SplitsAt(newText, newText.size() - suffix)))
        --suffix;
    const size_t oldEnd = oldText.size() - suffix;
    // When the texts are equal nothing is sent, so no empty undo step is made.
    if (prefix == oldEnd && prefix == newText.size() - suffix)
        return;
    const std::string middle = ToPaneLineEnds(newText.substr(prefix, newText.size() - suffix - prefix));
    // Both ends are mapped before the edit, while the copy still matches the pane.
    const long from = PanePosition(prefix);
    const long to = PanePosition(oldEnd);
    {
        // The group closes at the end of this block, before the caret is moved.
        TUndoGroup group(m_pane);
        Send(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
        m_pane.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, middle.size(), middle.data());
    }
    // The middle is already in LF form, so its size is its length in the pane.
    const long caret = from + static_cast<long>(middle.size());
    Send(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(caret), caret);
    // The pane has changed, so the copy is retaken to keep later mappings valid.
    m_text = TCrLfText(TScintillaLineList(m_pane).Buffer());
}
