/*
 * Colours whole lines of two Scintilla panes. A line whose text matches a highlight rule gets the
 * rule's background through a marker and its foreground through a text indicator. A bookmarked
 * line with no match can get the bookmark colours instead. Each distinct colour takes one marker
 * or indicator slot, so rules sharing a colour share a slot. Lines are matched lazily: m_lineState
 * holds, per line, the entry last applied or Unknown. Edits set affected lines to Unknown, and
 * each paint of either viewport colours the Unknown lines around what is shown. Marks and
 * indicators are always placed through the first pane, while slot styles are defined in each pane.
 */
#include "linecolours.h"

#include <QEvent>
#include <QPalette>

#include <algorithm>
#include <Qsci/qsciscintilla.h>

#include "colornames.h"
#include "qtcolor.h"

namespace {

// Highest slot numbers; they keep every slot bit within the 32-bit masks used below.
constexpr int LastMarker = 31;
constexpr int LastIndicator = 31;

// The patterns keep the rules' order, so a rule number from the matcher also indexes Rules.
std::vector<std::string> Patterns(const std::vector<TLineHigiItem> &rules)
{
    std::vector<std::string> patterns;
    patterns.reserve(rules.size());
    for (const TLineHigiItem &rule : rules)
        patterns.push_back(rule.Pattern);
    return patterns;
}

// None and default leave the control's own colour.
bool Paints(TColor colour)
{
    return colour != clNone && static_cast<std::uint32_t>(colour) != ColourDefault;
}

// The slot that shows the colour: an existing one of that colour, else a new one while
// there is room; -1 when there is none.
int Slot(std::vector<TColor> &colours, TColor colour, int first, int last)
{
    if (!Paints(colour))
        return -1;
    for (size_t i = 0; i < colours.size(); ++i) {
        if (colours[i] == colour)
            return first + static_cast<int>(i);
    }
    // Slots first..last hold at most last - first + 1 distinct colours; a later new colour gets -1
    // and is then not shown.
    if (first + static_cast<int>(colours.size()) > last)
        return -1;
    colours.push_back(colour);
    return first + static_cast<int>(colours.size()) - 1;
}

long Send(QsciScintilla *pane, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return pane->SendScintilla(message, wParam, lParam);
}

} // namespace

// Matcher is built from the member Rules, as the parameter has been moved from; this depends on
// Rules being declared before Matcher.
TLineHighlightRules::TLineHighlightRules(std::vector<TLineHigiItem> rules)
    : Rules(std::move(rules)), Matcher(Patterns(Rules))
{
}

TLineColours::TLineColours(QsciScintilla *first, QsciScintilla *second, unsigned bookmarkMask, QObject *parent)
    : QObject(parent), m_first(first), m_second(second), m_bookmarkMask(bookmarkMask)
{
    // Watching both viewports lets a paint trigger colouring and a palette change redefine the
    // slot colours.
    for (QsciScintilla *pane : {m_first, m_second})
        pane->viewport()->installEventFilter(this);
    // Only the first pane's modifications are tracked; m_lineState follows its line numbers.
    connect(m_first, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int, int linesAdded, int, int, int, int, int) {
                TextChanged(position, type, linesAdded);
            });
    m_lineState.assign(static_cast<size_t>(LineCount()), Unknown);
}

int TLineColours::LineCount() const
{
    return static_cast<int>(Send(m_first, QsciScintillaBase::SCI_GETLINECOUNT));
}

void TLineColours::SetRules(const TLineHighlightRules *rules, TColor bookmarkFg, TColor bookmarkBg)
{
    // Old marks are removed while the old slot lists still tell which numbers were in use; slots
    // are then handed out afresh.
    ClearAllSlots();
    m_rules = rules;
    // Entry 0 means no rule and no bookmark; entries 1..n are the rules in order, so a match of
    // rule r uses entry r + 1.
    m_entries.assign(1, TEntry{});
    const auto add = [this](TColor fg, TColor bg) {
        TEntry entry{fg, bg, Slot(m_markerColours, bg, FirstMarker, LastMarker),
                     Slot(m_indicatorColours, fg, FirstIndicator, LastIndicator)};
        m_entries.push_back(entry);
    };
    if (m_rules) {
        for (const TLineHigiItem &rule : m_rules->Rules)
            add(rule.FgColor, rule.BgColor);
    }
    // 0 means no bookmark colours: both must be set, otherwise a bookmarked line stays uncoloured.
    m_bookmarkEntry = 0;
    if (bookmarkFg != clNone && bookmarkBg != clNone) {
        add(bookmarkFg, bookmarkBg);
        m_bookmarkEntry = static_cast<int>(m_entries.size()) - 1;
    }
    // The mask holds only the marker slots in use, so ColourLine removes just these markers and
    // leaves any other marker on a line in place.
    m_markerMask = 0;
    for (size_t i = 0; i < m_markerColours.size(); ++i)
        m_markerMask |= 1u << (FirstMarker + static_cast<int>(i));
    for (QsciScintilla *pane : {m_first, m_second})
        DefineSlots(pane);
    InvalidateAll();
}

void TLineColours::ClearAllSlots()
{
    for (size_t i = 0; i < m_markerColours.size(); ++i)
        Send(m_first, QsciScintillaBase::SCI_MARKERDELETEALL, static_cast<unsigned long>(FirstMarker + i));
    const long length = Send(m_first, QsciScintillaBase::SCI_GETLENGTH);
    for (size_t i = 0; i < m_indicatorColours.size(); ++i) {
        Send(m_first, QsciScintillaBase::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(FirstIndicator + i));
        Send(m_first, QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, length);
    }
    m_markerColours.clear();
    m_indicatorColours.clear();
}

void TLineColours::DefineSlots(QsciScintilla *pane)
{
    // System colours follow the pane's palette.
    const QPalette palette = pane->palette();
    for (size_t i = 0; i < m_markerColours.size(); ++i) {
        const auto marker = static_cast<unsigned long>(FirstMarker + i);
        Send(pane, QsciScintillaBase::SCI_MARKERDEFINE, marker, QsciScintillaBase::SC_MARK_BACKGROUND);
        pane->SendScintilla(QsciScintillaBase::SCI_MARKERSETBACK, marker, ToQColor(m_markerColours[i], palette));
    }
    for (size_t i = 0; i < m_indicatorColours.size(); ++i) {
        const auto indicator = static_cast<unsigned long>(FirstIndicator + i);
        Send(pane, QsciScintillaBase::SCI_INDICSETSTYLE, indicator, QsciScintillaBase::INDIC_TEXTFORE);
        pane->SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, indicator, ToQColor(m_indicatorColours[i], palette));
    }
}

void TLineColours::InvalidateAll()
{
    m_lineState.assign(static_cast<size_t>(LineCount()), Unknown);
    for (QsciScintilla *pane : {m_first, m_second})
        pane->viewport()->update();
}

void TLineColours::TextChanged(int position, int type, int linesAdded)
{
    // Only insertions and deletions move or change lines; other notifications are ignored,
    // including the marker and indicator changes ColourLine itself causes.
    if (!(type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    const auto line = static_cast<size_t>(Send(m_first, QsciScintillaBase::SCI_LINEFROMPOSITION,
                                               static_cast<unsigned long>(position)));
    const size_t count = static_cast<size_t>(LineCount());
    // Lines were added or removed after the changed line; the changed line (which also
    // takes the marks of lines joined into it) is matched again.
    if (m_lineState.size() + static_cast<size_t>(static_cast<long>(linesAdded)) != count || line >= count) {
        // If the old size plus linesAdded does not give the new count, the table and the text
        // disagree, so every line is matched again.
        m_lineState.assign(count, Unknown);
        return;
    }
    if (linesAdded > 0)
        m_lineState.insert(m_lineState.begin() + static_cast<long>(line) + 1, static_cast<size_t>(linesAdded), Unknown);
    else if (linesAdded < 0)
        m_lineState.erase(m_lineState.begin() + static_cast<long>(line) + 1,
                          m_lineState.begin() + static_cast<long>(line) + 1 - linesAdded);
    m_lineState[line] = Unknown;
}

bool TLineColours::eventFilter(QObject *watched, QEvent *event)
{
    // Colouring happens before the event is passed on, since QObject::eventFilter returns false by
    // default, so the marks set now appear in this same paint.
    if (event->type() == QEvent::Paint) {
        for (QsciScintilla *pane : {m_first, m_second}) {
            if (watched == pane->viewport())
                ColourShownLines(pane);
        }
    } else if (event->type() == QEvent::PaletteChange) {
        for (QsciScintilla *pane : {m_first, m_second}) {
            if (watched == pane->viewport())
                DefineSlots(pane);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TLineColours::ColourShownLines(QsciScintilla *pane)
{
    if (m_entries.size() == 1)
        return; // neither rules nor bookmark colours
    const int count = LineCount();
    // A count that differs from the table means the table cannot be trusted, so every line starts
    // again as Unknown.
    if (static_cast<int>(m_lineState.size()) != count)
        m_lineState.assign(static_cast<size_t>(count), Unknown);
    const long firstShown = Send(pane, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    // The +1 takes in a partly shown line at the bottom.
    const long shown = Send(pane, QsciScintillaBase::SCI_LINESONSCREEN) + 1;
    // Visible lines are mapped to document lines, because with folding the two numberings differ.
    const int first = static_cast<int>(Send(pane, QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(firstShown)));
    const int last = static_cast<int>(
        Send(pane, QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(firstShown + shown)));
    // A page before and after as well: scrolling by a page then finds its lines ready, and
    // colouring them now repaints nothing.
    const int page = std::max(1, last - first + 1);
    const int from = std::max(0, first - page);
    const int to = std::min(count - 1, last + page);
    for (int line = from; line <= to; ++line) {
        // Only Unknown lines are matched, so repeated paints cost nothing once lines are coloured.
        if (m_lineState[static_cast<size_t>(line)] == Unknown)
            ColourLine(line);
    }
}

void TLineColours::ColourLine(int line)
{
    const auto uline = static_cast<unsigned long>(line);
    const long start = Send(m_first, QsciScintillaBase::SCI_POSITIONFROMLINE, uline);
    const long end = Send(m_first, QsciScintillaBase::SCI_GETLINEENDPOSITION, uline);
    // Stays 0 when nothing matches; otherwise the first matching rule decides.
    int entry = 0;
    if (m_rules && m_rules->Matcher.Count() > 0) {
        // The pointer reads the line straight from the pane's buffer; if it is null, an empty line
        // is matched.
        const auto *text = reinterpret_cast<const char *>(
            Send(m_first, QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
        const int rule = m_rules->Matcher.FirstMatch(std::string_view(text ? text : "", text ? static_cast<size_t>(end - start) : 0));
        if (rule >= 0)
            entry = rule + 1;
    }
    const unsigned marks = static_cast<unsigned>(Send(m_first, QsciScintillaBase::SCI_MARKERGET, uline));
    // A rule match wins over bookmark colours.
    if (entry == 0 && m_bookmarkEntry != 0 && (marks & m_bookmarkMask))
        entry = m_bookmarkEntry;
    const TEntry &colours = m_entries[static_cast<size_t>(entry)];

    // Only what differs is changed, so matching a line again repaints nothing when its
    // colours stay.
    const unsigned wanted = colours.Marker >= 0 ? 1u << colours.Marker : 0u;
    // Stale markers are slot markers on the line other than the one wanted.
    const unsigned stale = marks & m_markerMask & ~wanted;
    for (int marker = FirstMarker; marker <= LastMarker; ++marker) {
        if (stale & (1u << marker))
            Send(m_first, QsciScintillaBase::SCI_MARKERDELETE, uline, marker);
    }
    if (wanted && !(marks & wanted))
        Send(m_first, QsciScintillaBase::SCI_MARKERADD, uline, colours.Marker);

    // For each indicator slot, the run starting at the line's start shows whether the indicator
    // covers the whole line or none of it. Filling or clearing is skipped only in those cases.
    for (size_t i = 0; i < m_indicatorColours.size(); ++i) {
        const int indicator = FirstIndicator + static_cast<int>(i);
        const auto uindicator = static_cast<unsigned long>(indicator);
        const long valueAtStart = Send(m_first, QsciScintillaBase::SCI_INDICATORVALUEAT, uindicator, start);
        const long runEnd = Send(m_first, QsciScintillaBase::SCI_INDICATOREND, uindicator, start);
        const bool whole = valueAtStart != 0 && runEnd >= end;
        const bool none = valueAtStart == 0 && runEnd >= end;
        // Fill and clear act on the current indicator, so it is set first.
        Send(m_first, QsciScintillaBase::SCI_SETINDICATORCURRENT, uindicator);
        if (indicator == colours.Indicator) {
            // An empty line (end equal to start) has nothing to fill.
            if (!whole && end > start)
                Send(m_first, QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
        } else if (!none) {
            Send(m_first, QsciScintillaBase::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), end - start);
        }
    }
    // The line is not matched again until an edit or InvalidateAll makes it Unknown.
    m_lineState[uline] = entry;
}
