#pragma once

#include <vector>

#include <QObject>

#include "inivalue.h"
#include "linehighrules.h"
#include "linerulematcher.h"

class QsciScintilla;

// The line-highlight rules as the main window loads them: the rules and their patterns,
// compiled once.
struct TLineHighlightRules
{
    std::vector<TLineHigiItem> Rules;
    TLineRuleMatcher Matcher;

    TLineHighlightRules() = default;
    explicit TLineHighlightRules(std::vector<TLineHigiItem> rules);
};

// Gives the lines of the text panes over one document their colours: the first rule whose
// pattern matches a line gives it its text and background colour over the whole width; a
// line no rule matched that holds a bookmark takes the bookmark colours, when both are set.
// Lines are matched only as they are about to be shown (with a page before and after), and
// again after an edit touched them. Background colours are line markers 10..31 and text
// colours indicators 8..31, one per distinct colour: up to 22 backgrounds and 24 text
// colours show at once (rules past that keep the colours that did not fit).
class TLineColours : public QObject
{
    Q_OBJECT
public:
    // bookmarkMask: the markers that are bookmarks. The panes share one document; the
    // first one reports its changes.
    TLineColours(QsciScintilla *first, QsciScintilla *second, unsigned bookmarkMask, QObject *parent = nullptr);

    // rules may be nullptr (no rules). Bookmark colouring needs both colours other than
    // clNone. Every line is matched again.
    void SetRules(const TLineHighlightRules *rules, TColor bookmarkFg, TColor bookmarkBg);
    // Every line is matched again as it is shown (bookmarks moved, the text was replaced
    // without change notices, the palette changed).
    void InvalidateAll();

    static constexpr int FirstMarker = 10;
    static constexpr int FirstIndicator = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TEntry
    {
        TColor Fg = clNone;
        TColor Bg = clNone;
        int Marker = -1;    // -1: the control's own background
        int Indicator = -1; // -1: the highlighter's text colours
    };
    static constexpr int Unknown = -1;

    void TextChanged(int position, int type, int linesAdded);
    void ColourShownLines(QsciScintilla *pane);
    void ColourLine(int line);
    void DefineSlots(QsciScintilla *pane);
    void ClearAllSlots();
    int LineCount() const;

    QsciScintilla *m_first;
    QsciScintilla *m_second;
    unsigned m_bookmarkMask;
    const TLineHighlightRules *m_rules = nullptr;
    // Entry 0 paints nothing, 1..n are the rules, the last one the bookmark colours.
    std::vector<TEntry> m_entries{TEntry{}};
    int m_bookmarkEntry = 0; // 0: bookmarks are not coloured
    std::vector<TColor> m_markerColours;    // marker FirstMarker + i
    std::vector<TColor> m_indicatorColours; // indicator FirstIndicator + i
    unsigned m_markerMask = 0;
    std::vector<int> m_lineState; // entry index per line, or Unknown
};
