/*
 * Prints a document's text through QScintilla's page formatting, adding headers, footers, optional
 * line numbers and page macros. Run loads the text into a hidden QsciScintilla control, styles it
 * with a TScriptLexer or one base style, applies the replacement colours when colour printing is
 * off, and, when line numbers are on, copies the styled bytes into a second control with a
 * numbered prefix per line. printRange then lays out the bands for the device, counts pages when a
 * caller or a $PAGECOUNT$ item needs them, and draws each copy; formatPage computes the text
 * rectangle of each page and draws its header and footer through DrawBand. Run sets the members
 * m_moment, m_counting and m_numberWidth before printRange, and formatPage and DrawBand read them.
 */
#include "scriptprinter.h"

#include <algorithm>
#include <map>
#include <memory>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QTimeZone>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include "qtcolor.h"
#include "scripthighlight.h"
#include "scriptlexer.h"

namespace {

// Used by PrintFont in place of an empty family or one QFontDatabase does not know.
constexpr const char *FallbackFamily = "Noto Sans Mono CJK JP";

QColor Colour(TColor colour)
{
    // ToQColor is given the application palette to resolve the TColor with.
    return ToQColor(colour, QApplication::palette());
}

QString Utf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using Sci = QsciScintillaBase;

long Send(const QsciScintillaBase &control, unsigned int message, unsigned long w = 0, long l = 0)
{
    // Numeric Scintilla messages in one call; w and l default to 0 for messages that take no
    // arguments.
    return control.SendScintilla(message, w, l);
}

// Copies how a style looks from one control to another.
void CopyStyle(const QsciScintillaBase &from, QsciScintillaBase &to, int style)
{
    const auto s = static_cast<unsigned long>(style);
    // SCI_STYLEGETFONT writes a NUL-terminated name into this buffer; zero-filling it keeps the
    // name terminated even if nothing is written.
    char font[256] = {};
    from.SendScintilla(Sci::SCI_STYLEGETFONT, s, static_cast<void *>(font));
    to.SendScintilla(Sci::SCI_STYLESETFONT, static_cast<uintptr_t>(style), font);
    // Fractional sizes are in hundredths of a point, so a 10.5 pt style copies exactly.
    Send(to, Sci::SCI_STYLESETSIZEFRACTIONAL, s, Send(from, Sci::SCI_STYLEGETSIZEFRACTIONAL, s));
    Send(to, Sci::SCI_STYLESETWEIGHT, s, Send(from, Sci::SCI_STYLEGETWEIGHT, s));
    Send(to, Sci::SCI_STYLESETITALIC, s, Send(from, Sci::SCI_STYLEGETITALIC, s));
    Send(to, Sci::SCI_STYLESETUNDERLINE, s, Send(from, Sci::SCI_STYLEGETUNDERLINE, s));
    Send(to, Sci::SCI_STYLESETFORE, s, Send(from, Sci::SCI_STYLEGETFORE, s));
    Send(to, Sci::SCI_STYLESETBACK, s, Send(from, Sci::SCI_STYLEGETBACK, s));
}

// Scintilla's colours are 0xBBGGRR, as the settings files' are.
long SciColour(const QColor &colour)
{
    // Example: QColor(0x12, 0x34, 0x56) gives 0x563412.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace

QFont PrintFont(const TRtfFormat &format)
{
    const QString family = Utf8(format.FontName);
    // An empty or uninstalled family falls back to FallbackFamily rather than to a substitute Qt
    // would choose.
    QFont font(!family.isEmpty() && QFontDatabase::hasFamily(family) ? family : QString::fromLatin1(FallbackFamily));
    // Floor of 1 half point: HalfPoints 0 prints at 0.5 pt rather than at an invalid size.
    font.setPointSizeF(std::max(1, format.HalfPoints) / 2.0);
    font.setBold(format.Bold);
    font.setItalic(format.Italic);
    font.setUnderline(format.Underline);
    font.setStrikeOut(format.StrikeOut);
    return font;
}

QString RomanNumber(int number)
{
    // Roman numerals have no form for zero, negatives or numbers past 3999, so those stay decimal.
    if (number < 1 || number > 3999)
        return QString::number(number);
    static const std::pair<int, const char *> digits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                          {90, "XC"},  {50, "L"},   {40, "XL"},  {10, "X"},   {9, "IX"},
                                                          {5, "V"},    {4, "IV"},   {1, "I"}};
    QString text;
    // Greedy subtraction over descending values, subtractive pairs included: 1994 takes M (994
    // left), CM (94), XC (4), IV (0), giving MCMXCIV.
    for (const auto &[value, letters] : digits) {
        while (number >= value) {
            text += QLatin1String(letters);
            number -= value;
        }
    }
    return text;
}

TPrintSource TPrintSource::FromPane(const QsciScintilla &pane, const TSynAttributes *script, const TSynAttributes *code)
{
    TPrintSource source;
    source.Text = pane.text();
    source.Script = script;
    source.Code = code;
    // With a lexer, the pane's look comes from the lexer's defaults rather than from the widget's
    // own font and colours.
    if (const QsciLexer *lexer = pane.lexer()) {
        source.Font = lexer->defaultFont();
        source.TextColour = lexer->defaultColor();
        source.Paper = lexer->defaultPaper();
    } else {
        source.Font = pane.font();
        source.TextColour = pane.color();
        source.Paper = pane.paper();
    }
    return source;
}

TScriptPrinter::TScriptPrinter() : QsciPrinter(QPrinter::HighResolution)
{
    // Full-page mode puts the origin at the paper's corner, so the margins computed in formatPage
    // are the only ones applied.
    setFullPage(true);
}

TScriptPrinter::~TScriptPrinter() = default;

QDateTime TScriptPrinter::PrintMoment()
{
    bool ok = false;
    // A numeric SOURCE_DATE_EPOCH fixes the printed date and time for reproducible output; a
    // missing or non-numeric value leaves ok false.
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok)
        return QDateTime::fromSecsSinceEpoch(epoch, QTimeZone::utc());
    return QDateTime::currentDateTime();
}

QString TScriptPrinter::ExpandMacros(const QString &text, int page, int count) const
{
    QString result = text;
    // Matching ignores case, so $pagenum$ expands as well.
    result.replace(QLatin1String("$PAGECOUNT$"), QString::number(count), Qt::CaseInsensitive);
    result.replace(QLatin1String("$PAGENUM$"), QString::number(page), Qt::CaseInsensitive);
    // Every page shows the same moment, since m_moment is set once per Run.
    result.replace(QLatin1String("$DATE$"), m_moment.toString(QStringLiteral("yyyy/MM/dd")), Qt::CaseInsensitive);
    result.replace(QLatin1String("$TIME$"), m_moment.toString(QStringLiteral("H:mm:ss")), Qt::CaseInsensitive);
    result.replace(QLatin1String("$TITLE$"), Utf8(m_job.Title), Qt::CaseInsensitive);
    return result;
}

TPrintOutcome TScriptPrinter::PrintTo(QPrinter *printer)
{
    // render true: pages are drawn, not only counted.
    return Run(printer ? *printer : *this, true);
}

QString TScriptPrinter::RoomProblem(const QPrinter *printer) const
{
    const QString noRoom = QStringLiteral("余白が大きすぎて印刷できません。");
    // The paper in points, the unit MarginPoints returns, so no device resolution enters the
    // check.
    const QRectF paper = (printer ? *printer : static_cast<const QPrinter &>(*this)).paperRect(QPrinter::Point);
    const auto margin = [this](int m) { return m_job.MarginPoints(m); };
    for (const double value : m_job.Margins) {
        // Written as !(value >= 0) so that NaN margins are refused along with negative ones.
        if (!(value >= 0))
            return noRoom;
    }
    const QFontMetricsF textMetrics(m_source.Font);
    // Line height in points: pixel height times 72 over the font's DPI, so 16 px at 96 DPI is 12
    // pt; the max keeps a zero DPI from dividing by zero.
    const double lineHeight = textMetrics.height() * 72.0 / std::max(1.0, textMetrics.fontDpi());
    const double bodyHeight = paper.height() - margin(pmTop) - margin(pmBottom);
    // The gutter narrows the body on whichever side formatPage places it.
    const double bodyWidth = paper.width() - margin(pmLeft) - margin(pmRight) - margin(pmGutter);
    // The body must hold at least one line each way; header and footer distances only need to lie
    // within the paper height.
    if (bodyHeight < lineHeight || bodyWidth < lineHeight || margin(pmHeader) > paper.height() ||
        margin(pmFooter) > paper.height())
        return noRoom;
    return {};
}

TPrintOutcome TScriptPrinter::Run(QPrinter &printer, bool render)
{
    TPrintOutcome outcome;
    // Set again on the target, which may be a preview's printer rather than this one.
    printer.setFullPage(true);
    printer.setDocName(Utf8(m_job.DocTitle));
    // Refused before the printer is touched: a page area without room for one line would
    // print empty pages or none.
    outcome.Reason = RoomProblem(&printer);
    if (!outcome.Reason.isEmpty())
        return outcome;

    // The hidden control that holds the text, styled as the document's upper pane.
    QsciScintilla control;
    // In UTF-8 mode the control's positions are byte offsets, which the styled copy below relies
    // on when it walks the text pointer byte by byte.
    control.setUtf8(true);
    control.setText(m_source.Text);
    std::unique_ptr<TScriptHighlight> highlight;
    TScriptLexer *lexer = nullptr;
    if (m_job.High) {
        // The lexer takes the highlight by reference, so it is held here for the whole print; the
        // lexer itself is parented to control.
        highlight = std::make_unique<TScriptHighlight>(control);
        lexer = new TScriptLexer(*highlight, m_source.Script, m_source.Code, &control);
        lexer->SetBaseLook(m_source.Font, m_source.TextColour, m_source.Paper);
        control.setLexer(lexer);
    } else {
        control.setFont(m_source.Font);
        control.setColor(m_source.TextColour);
        control.setPaper(m_source.Paper);
        // SCI_STYLECLEARALL copies the default style just set into every style, so all text prints
        // in the base look.
        Send(control, Sci::SCI_STYLECLEARALL);
    }
    // Without a lexer only style 0 is in use, so the colour loop below touches just that one.
    const int styleCount = lexer ? TScriptLexer::StyleCount() : 1;
    // At least 1 here; the settings reader already clamps TabWidth to 1..100.
    Send(control, Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(std::max(1, m_job.TabWidth)));
    if (!m_job.ColorPrint) {
        // Black on white, or the colours that replace them.
        const long fore = SciColour(m_job.TextColor ? Colour(*m_job.TextColor) : QColor(Qt::black));
        const long back = SciColour(m_job.BackColor ? Colour(*m_job.BackColor) : QColor(Qt::white));
        for (int style = 0; style < styleCount; ++style) {
            Send(control, Sci::SCI_STYLESETFORE, static_cast<unsigned long>(style), fore);
            Send(control, Sci::SCI_STYLESETBACK, static_cast<unsigned long>(style), back);
        }
        // STYLE_DEFAULT gets the same pair as the numbered styles.
        Send(control, Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, fore);
        Send(control, Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, back);
    }

    // Line numbers go in front of each line of a second control, styled as the first, so
    // that they can start from the line offset.
    QsciScintilla numbered;
    QsciScintillaBase *printed = &control;
    // Reset on each run so a print without line numbers does not keep the previous run's column.
    m_numberWidth = 0;
    if (m_job.LinePrint) {
        // Styles the whole text now, so SCI_GETSTYLEAT below reads the lexer's styles rather than
        // unstyled zeros.
        Send(control, Sci::SCI_COLOURISE, 0, -1);
        const long lines = Send(control, Sci::SCI_GETLINECOUNT);
        const int digits = std::max(3, static_cast<int>(QString::number(lines + m_job.LineOff).size()));
        // One past the styles in use, so the number style does not take a text style's slot.
        const int numberStyle = styleCount;
        // SCI_ADDSTYLEDTEXT takes byte pairs, character then style, which is how this string is
        // built.
        std::string cells;
        const long length = Send(control, Sci::SCI_GETLENGTH);
        // Direct pointer to the control's bytes; nothing below changes control's text while it is
        // read.
        const auto *text = static_cast<const char *>(control.SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
        for (long line = 0; line < lines; ++line) {
            const QByteArray number =
                QString::number(line + 1 + m_job.LineOff).rightJustified(digits).append(QLatin1String(": ")).toLatin1();
            for (const char c : number) {
                cells += c;
                cells += static_cast<char>(numberStyle);
            }
            const long from = Send(control, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            // The last line runs to the text length, the others to where the next begins, so line
            // ends are copied with their line.
            const long to = line + 1 < lines ? Send(control, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)) : length;
            for (long p = from; p < to; ++p) {
                cells += text[p];
                // Each byte keeps the style the lexer gave it in the first control.
                cells += static_cast<char>(Send(control, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(p)));
            }
        }
        numbered.setUtf8(true);
        // The second control has no lexer, so each style's look is copied over by hand.
        for (int style = 0; style < styleCount; ++style)
            CopyStyle(control, numbered, style);
        CopyStyle(control, numbered, Sci::STYLE_DEFAULT);
        CopyStyle(control, numbered, 0);
        // Numbers print dark grey in colour mode; otherwise in style 0's foreground, which the
        // monochrome step has already replaced.
        Send(numbered, Sci::SCI_STYLESETFORE, static_cast<unsigned long>(numberStyle),
             m_job.ColorPrint ? SciColour(QColor(Qt::darkGray)) : Send(control, Sci::SCI_STYLEGETFORE, 0));
        Send(numbered, Sci::SCI_STYLESETBACK, static_cast<unsigned long>(numberStyle), Send(control, Sci::SCI_STYLEGETBACK, 0));
        // Weight 400 is normal: numbers print neither bold nor italic, whatever style 0 looks
        // like.
        Send(numbered, Sci::SCI_STYLESETWEIGHT, static_cast<unsigned long>(numberStyle), 400);
        Send(numbered, Sci::SCI_STYLESETITALIC, static_cast<unsigned long>(numberStyle), 0);
        Send(numbered, Sci::SCI_SETTABWIDTH, static_cast<unsigned long>(std::max(1, m_job.TabWidth)));
        numbered.SendScintilla(Sci::SCI_ADDSTYLEDTEXT, static_cast<unsigned long>(cells.size()), static_cast<void *>(cells.data()));
        // Wrapped parts of a line start under its text, not under its number.
        Send(numbered, Sci::SCI_SETWRAPINDENTMODE, Sci::SC_WRAPINDENT_FIXED);
        // digits + 2 columns cover the number and its ": " suffix.
        Send(numbered, Sci::SCI_SETWRAPSTARTINDENT, static_cast<unsigned long>(digits + 2));
        if (m_job.LineNumbersM) {
            const QFontMetricsF metrics(m_source.Font);
            // The column width in points, which formatPage moves into the left margin: six "0"
            // glyphs for 4 digits.
            m_numberWidth = metrics.horizontalAdvance(QString(digits + 2, QLatin1Char('0'))) * 72.0 /
                            std::max(1.0, metrics.fontDpi());
        }
        printed = &numbered;
    }
    // SC_PRINT_NORMAL prints the styles' own colours, already replaced above when colour printing
    // is off; magnification 0 prints at the styles' sizes.
    Send(*printed, Sci::SCI_SETPRINTCOLOURMODE, Sci::SC_PRINT_NORMAL);
    Send(*printed, Sci::SCI_SETPRINTMAGNIFICATION, 0);
    // Unwrapped, a long line is not continued on the next row.
    Send(*printed, Sci::SCI_SETPRINTWRAPMODE, m_job.Wrap ? Sci::SC_WRAP_WORD : Sci::SC_WRAP_NONE);

    m_moment = PrintMoment();
    QPainter painter;
    // printRange overrides QsciPrinter's signature and cannot take a counting flag, so the mode
    // travels in this member.
    m_counting = !render;
    if (!painter.begin(&printer)) {
        outcome.Reason = QStringLiteral("印刷を始められませんでした。");
        return outcome;
    }
    // -1 when a page could not be started, otherwise the page count of one copy.
    const int pages = printRange(printed, painter);
    painter.end();
    if (pages < 0) {
        outcome.Reason = QStringLiteral("印刷を始められませんでした。");
        return outcome;
    }
    outcome.Ok = true;
    outcome.Pages = pages;
    return outcome;
}

int TScriptPrinter::printRange(QsciScintillaBase *qsb, QPainter &painter, int from, int to)
{
    // -1 tells Run the print failed.
    if (!qsb)
        return -1;
    m_device = painter.device();
    auto *printer = dynamic_cast<QPrinter *>(m_device);
    // Band fonts and heights depend on the device's resolution, so they are laid out for this
    // device before any page.
    LayOutBands(*m_device);
    // from and to are line numbers; the defaults of -1 cover the whole text, and Run calls with
    // them.
    const long start = from > 0 ? Send(*qsb, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(from)) : 0;
    const long end = to >= 0 ? Send(*qsb, Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(to))
                             : Send(*qsb, Sci::SCI_GETLENGTH);

    // One pass lays the pages out (for $PAGECOUNT$ and the page count), one draws them.
    const auto pass = [&](bool draw, int firstPage, int lastPage, bool &started) {
        // Each pass starts at the same position and page 1, so pages before firstPage are laid out
        // but not drawn, and page numbers stay right.
        long position = start;
        int page = 1;
        do {
            // lastPage 0 means no upper bound, as QPrinter::toPage reports when no range is
            // chosen.
            const bool rendered = draw && page >= firstPage && (lastPage <= 0 || page <= lastPage);
            if (rendered) {
                // The first drawn page is the one QPainter::begin opened; newPage comes before
                // each later page, across copies too, since started is shared between passes.
                if (started && printer && !printer->newPage())
                    return -1;
                started = true;
            }
            QRect area;
            formatPage(painter, rendered, area, page);
            if (position < end) {
                // With 0 the range is only measured; the result is the position after the last
                // character that fitted in area.
                const long next = qsb->SendScintilla(Sci::SCI_FORMATRANGE, rendered ? 1UL : 0UL, &painter, area, position, end);
                if (next <= position)
                    break; // nothing fitted: stop rather than loop
                position = next;
            }
            ++page;
        } while (position < end);
        // page has been advanced past the last page, hence minus one.
        return page - 1;
    };
    bool started = false;
    // Laying the pages out costs as much as measuring every line: the counting pass runs only
    // for a caller that asks for the count, or for items that show it.
    const auto showsCount = [](const std::vector<TPrintItem> &items) {
        return std::any_of(items.begin(), items.end(), [](const TPrintItem &item) {
            return QString::fromStdString(item.Text).contains(QLatin1String("$PAGECOUNT$"), Qt::CaseInsensitive);
        });
    };
    // Counting also runs when any header or footer item mentions $PAGECOUNT$, in any case.
    const bool count = m_counting || showsCount(m_job.HeaderItems) || showsCount(m_job.FooterItems);
    m_pageCount = count ? CountPages(*qsb, painter, start, end) : 0;
    // In counting mode nothing is drawn.
    if (m_counting || m_pageCount < 0)
        return m_pageCount;
    const int firstPage = printer ? std::max(1, printer->fromPage()) : 1;
    const int lastPage = printer ? printer->toPage() : 0;
    // PDF output, and printers that cannot make copies, get the copies drawn here one after
    // another; other printers receive the copy count and one pass.
    const int copies = printer && printer->outputFormat() == QPrinter::PdfFormat ? std::max(1, m_job.Copy)
                       : printer && printer->supportsMultipleCopies()      ? 1
                                                                           : std::max(1, m_job.Copy);
    if (printer && printer->supportsMultipleCopies() && printer->outputFormat() != QPrinter::PdfFormat)
        printer->setCopyCount(std::max(1, m_job.Copy));
    int printed = 0;
    for (int copy = 0; copy < copies; ++copy) {
        printed = pass(true, firstPage, lastPage, started);
        if (printed < 0)
            return -1;
    }
    // With counting, the laid-out count is reported, which covers a full copy even when only a
    // page range was drawn.
    return count ? m_pageCount : printed;
}

int TScriptPrinter::CountPages(QsciScintillaBase &printed, QPainter &painter, long position, long end)
{
    int page = 1;
    do {
        QRect area;
        formatPage(painter, false, area, page);
        if (position < end) {
            const long next = printed.SendScintilla(Sci::SCI_FORMATRANGE, 0UL, &painter, area, position, end);
            if (next <= position)
                break; // nothing fitted: stop rather than loop
            if (!m_job.Wrap && next < end) {
                // Unwrapped, each line is one row, every row is as high as the others and every
                // page as high as this full one: it holds as many lines as each page after it.
                const auto lineOf = [&](long at) { return Send(printed, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(at)); };
                const long perPage = lineOf(next) - lineOf(position);
                const long last = lineOf(end);
                const long left = last - lineOf(next) +
                                  (Send(printed, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last)) < end ? 1 : 0);
                return page + static_cast<int>((left + perPage - 1) / perPage);
            }
            position = next;
        }
        ++page;
    } while (position < end);
    return page - 1;
}

void TScriptPrinter::LayOutBands(const QPaintDevice &device)
{
    for (const bool header : {true, false}) {
        // Index 0 holds the header and 1 the footer, as DrawBand reads them.
        auto &bandLines = m_bandLines[header ? 0 : 1];
        bandLines.clear();
        // Items by line: each line is as high as its tallest font.
        std::map<int, std::vector<const TPrintItem *>> lines;
        for (const auto &item : header ? m_job.HeaderItems : m_job.FooterItems)
            lines[item.LineNumber].push_back(&item);
        for (const auto &[number, lineItems] : lines) {
            TBandLine line;
            for (const TPrintItem *item : lineItems) {
                const QFont font = PrintFont(item->Font);
                // Measured with the device's metrics, so heights are in device pixels like the
                // page.
                line.Height = std::max(line.Height, QFontMetricsF(font, &device).height());
                // The font is tied to the device, so drawing on its painter gives the size just
                // measured.
                line.Items.emplace_back(*item, QFont(font, &device));
            }
            bandLines.push_back(std::move(line));
        }
    }
}

void TScriptPrinter::formatPage(QPainter &painter, bool drawing, QRect &area, int pagenr)
{
    QPaintDevice *device = painter.device();
    // Points to device pixels per axis: at 600 DPI a 72 pt margin is 600 pixels.
    const double sx = device->logicalDpiX() / 72.0;
    const double sy = device->logicalDpiY() / 72.0;
    m_scale = sy;
    const QRectF paper(0, 0, device->width(), device->height());
    const bool even = pagenr % 2 == 0;
    // Only even pages mirror, so with mirrored margins left and right swap on pages 2, 4 and so
    // on.
    const bool mirror = even && m_job.MirrorMargins;

    double left = m_job.MarginPoints(mirror ? pmRight : pmLeft) * sx;
    double right = paper.width() - m_job.MarginPoints(mirror ? pmLeft : pmRight) * sx;
    const double gutter = m_job.MarginPoints(pmGutter) * sx;
    // The gutter takes the binding side: left on odd pages, right on mirrored even ones.
    if (mirror)
        right -= gutter;
    else
        left += gutter;
    const double top = m_job.MarginPoints(pmTop) * sy;
    const double bottom = paper.height() - m_job.MarginPoints(pmBottom) * sy;
    // The line-number column sits in the left margin: the text area starts m_numberWidth points
    // further left, but not before the paper's edge.
    const double textLeft = std::max(0.0, left - m_numberWidth * sx);
    // SCI_FORMATRANGE fills this area; the bands are drawn outside it.
    area = QRectF(QPointF(textLeft, top), QPointF(right, bottom)).toRect();

    // Bands are drawn only on rendered pages; layout passes only take the area.
    if (drawing) {
        DrawBand(painter, true, pagenr, paper, left, right);
        DrawBand(painter, false, pagenr, paper, left, right);
    }
}

void TScriptPrinter::DrawBand(QPainter &painter, bool header, int page, const QRectF &paper, double left, double right)
{
    const auto &lines = m_bandLines[header ? 0 : 1];
    if (lines.empty())
        return;
    const TPrintFrame &frame = header ? m_job.Header : m_job.Footer;
    QPaintDevice *device = painter.device();
    const double sx = device->logicalDpiX() / 72.0;
    const double sy = device->logicalDpiY() / 72.0;

    // Band height is the sum of its line heights plus the inner padding above and below.
    double total = 0;
    for (const TBandLine &line : lines)
        total += line.Height;
    const double inner = m_job.MarginPoints(pmHFInternal) * sy;
    total += 2 * inner;
    const double edge = m_job.MarginPoints(header ? pmHeader : pmFooter) * sy;
    // The header margin runs from the paper's top to the band's bottom edge, so the band grows
    // upward from there; the footer margin runs from the paper's bottom to the band's top edge. At
    // 72 DPI a 36 pt header margin with a 20-pixel band puts it at 16..36.
    const double top = header ? edge - total : paper.height() - edge;
    const QRectF band(QPointF(left, top), QPointF(right, top + total));

    painter.save();
    if (frame.ShadowFrame)
        painter.fillRect(band, Colour(frame.ShadowColor));
    QPen pen(Colour(frame.LineColor));
    // Half a point wide, about 4.2 pixels at 600 DPI, but never under one pixel.
    pen.setWidthF(std::max(1.0, 0.5 * sy));
    painter.setPen(pen);
    if (frame.BoxFrame)
        painter.drawRect(band);
    if (frame.LineFrame) {
        const double y = header ? band.bottom() : band.top();
        painter.drawLine(QPointF(band.left(), y), QPointF(band.right(), y));
    }

    // The shown number adds OffPage, while mirroring follows the physical page.
    const int shownPage = page + m_job.OffPage;
    // On even physical pages a mirrored frame exchanges left and right alignment; centred items
    // stay.
    const bool swap = frame.Mirror && page % 2 == 0;
    const double textLeft = left + m_job.MarginPoints(pmLeftHF) * sx;
    const double textRight = right - m_job.MarginPoints(pmRightHF) * sx;
    double y = top + inner;
    for (const TBandLine &line : lines) {
        for (const auto &[item, font] : line.Items) {
            TPrintAlignment alignment = item.Alignment;
            if (swap && alignment != TPrintAlignment::Center)
                alignment = alignment == TPrintAlignment::Left ? TPrintAlignment::Right : TPrintAlignment::Left;
            // Items sit at the bottom of their line, whose height is that of its tallest font.
            const Qt::Alignment flags = (alignment == TPrintAlignment::Left    ? Qt::AlignLeft
                                         : alignment == TPrintAlignment::Right ? Qt::AlignRight
                                                                               : Qt::AlignHCenter) |
                                        Qt::AlignBottom;
            QString text = Utf8(item.Text);
            // Roman replaces the page macros first, so ExpandMacros finds none left and fills only
            // the date, time and title.
            if (frame.Roman) {
                text.replace(QLatin1String("$PAGENUM$"), RomanNumber(shownPage), Qt::CaseInsensitive);
                text.replace(QLatin1String("$PAGECOUNT$"), RomanNumber(m_pageCount), Qt::CaseInsensitive);
            }
            text = ExpandMacros(text, shownPage, m_pageCount);
            painter.setFont(font);
            // An item without its own colour prints black, whatever ColorPrint says.
            painter.setPen(item.Font.Colour ? QColor(static_cast<QRgb>(*item.Font.Colour)) : QColor(Qt::black));
            // Each item gets the whole inner width between the LeftHF and RightHF insets, and its
            // alignment places it there.
            painter.drawText(QRectF(textLeft, y, std::max(0.0, textRight - textLeft), line.Height), flags, text);
        }
        y += line.Height;
    }
    painter.restore();
}
