#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <utility>
#include <vector>
#include <Qsci/qsciprinter.h>

#include "printsettings.h"

class QsciScintilla;
class TSynAttributes;

// What is printed: a document's text with the look of its upper text pane.
struct TPrintSource
{
    QString Text; // lines joined with "\n"
    QFont Font;
    QColor TextColour = Qt::black;
    QColor Paper = Qt::white;
    // The highlighters' colours; nullptr: their built-in ones.
    const TSynAttributes *Script = nullptr;
    const TSynAttributes *Code = nullptr;

    // The text, font and colours of a text pane (its lexer's, when it has one).
    static TPrintSource FromPane(const QsciScintilla &pane, const TSynAttributes *script, const TSynAttributes *code);
};

// How a print ended.
struct TPrintOutcome
{
    bool Ok = false;
    int Pages = 0;  // of one copy
    QString Reason; // for the user, when not Ok
};

// The print component: lays out a hidden text control holding the document with the
// values of a print settings file, draws the header and footer of each page, and prints
// onto itself or onto another printer (a preview's).
class TScriptPrinter : public QsciPrinter
{
public:
    TScriptPrinter();
    ~TScriptPrinter() override;

    TPrintJob &Job() { return m_job; }
    const TPrintJob &Job() const { return m_job; }
    // Applies a settings file (the items are rebuilt, never added to).
    void Apply(const TIniFile &ini) { ApplyPrintSettings(ini, m_job); }

    void SetSource(TPrintSource source) { m_source = std::move(source); }
    const TPrintSource &Source() const { return m_source; }

    // Prints the source onto printer (this one when nullptr). Margins that leave no room
    // for a line are refused before anything is printed.
    TPrintOutcome PrintTo(QPrinter *printer = nullptr);
    // Why the margins leave no room for a line on printer's paper (this one when nullptr);
    // empty when they leave room.
    QString RoomProblem(const QPrinter *printer = nullptr) const;

    // The page layout, in device pixels of the printer painted on.
    void formatPage(QPainter &painter, bool drawing, QRect &area, int pagenr) override;
    int printRange(QsciScintillaBase *qsb, QPainter &painter, int from = -1, int to = -1) override;

    // The item text with its macros expanded for page (from 1) of count pages.
    QString ExpandMacros(const QString &text, int page, int count) const;
    // When SOURCE_DATE_EPOCH is set, that moment in UTC; else now.
    static QDateTime PrintMoment();

private:
    struct TLayout;
    // One line of a header or footer: its items in the fonts they are drawn in on the device
    // printed on, and the height of the tallest.
    struct TBandLine
    {
        double Height = 0;
        std::vector<std::pair<TPrintItem, QFont>> Items;
    };
    TPrintOutcome Run(QPrinter &printer, bool render);
    // Resolving an item's font asks the system's font configuration, far too slow to repeat
    // on every page: the bands are laid out once for the device.
    void LayOutBands(const QPaintDevice &device);
    void DrawBand(QPainter &painter, bool header, int page, const QRectF &paper, double left, double right);
    // The number of pages laid out from position up to end of printed.
    int CountPages(QsciScintillaBase &printed, QPainter &painter, long position, long end);

    TPrintJob m_job;
    TPrintSource m_source;
    // Set while a page range is laid out.
    QDateTime m_moment;
    int m_pageCount = 0;
    bool m_counting = false;
    double m_scale = 1; // device pixels per point
    double m_numberWidth = 0; // the line-number column printed in the margin
    QPaintDevice *m_device = nullptr;
    std::vector<TBandLine> m_bandLines[2]; // header, footer
};

// The font an item or RTF run is printed in: a family this system lacks becomes Noto Sans
// Mono CJK JP.
QFont PrintFont(const TRtfFormat &format);
// 1 -> "I", 4 -> "IV", ...; numbers below 1 or above 3999 stay decimal.
QString RomanNumber(int number);
