/*
 * Converts between a QTextDocument and the TRtfLine/TRtfRun lists the RTF writer uses.
 * DocumentLines walks each block's fragments, turns each character format into a TRtfFormat
 * through RtfFormatOf and merges neighbouring fragments whose formats compare equal.
 * SetDocumentLines rebuilds a document from such lines, one block per line, through CharFormatOf.
 * RtfFormatOf resolves unset properties against the document's default font, so a run carries a
 * family, size and weight even where the fragment sets none.
 */
#include "rtfdocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

TRtfFormat RtfFormatOf(const QTextCharFormat &format, const QTextDocument &document)
{
    TRtfFormat rtf;
    // resolve fills the properties the format leaves unset from the document's default font, so
    // the fallbacks below read the font actually shown.
    const QFont font = format.font().resolve(document.defaultFont());
    const QStringList families = format.fontFamilies().toStringList();
    // An explicit family list wins, and only its first family is kept.
    rtf.FontName = Utf8(families.isEmpty() ? font.family() : families.front());
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : font.pointSizeF();
    // Stored in half points, rounded to nearest: 10.3 pt gives 20.6 + 0.5 = 21.1, so 21. The floor
    // of 1 keeps a zero or negative size valid.
    rtf.HalfPoints = std::max(1, static_cast<int>(points * 2 + 0.5));
    // Only weights from QFont::Bold upward count as bold, so a semi-bold weight becomes not bold;
    // without an explicit weight the resolved font decides.
    rtf.Bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::Bold : font.bold();
    rtf.Italic = format.fontItalic();
    rtf.Underline = format.fontUnderline();
    rtf.StrikeOut = format.fontStrikeOut();
    // A NoBrush foreground leaves Colour empty; the mask drops the alpha byte.
    if (format.foreground().style() != Qt::NoBrush)
        rtf.Colour = format.foreground().color().rgb() & 0xFFFFFFu;
    return rtf;
}

QTextCharFormat CharFormatOf(const TRtfFormat &rtf)
{
    QTextCharFormat format;
    if (!rtf.FontName.empty())
        format.setFontFamilies({QString::fromStdString(rtf.FontName)});
    // Half points back to points: 21 becomes 10.5.
    format.setFontPointSize(rtf.HalfPoints / 2.0);
    format.setFontWeight(rtf.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(rtf.Italic);
    format.setFontUnderline(rtf.Underline);
    format.setFontStrikeOut(rtf.StrikeOut);
    if (rtf.Colour)
        format.setForeground(QColor(static_cast<QRgb>(*rtf.Colour)));
    return format;
}

std::vector<TRtfLine> DocumentLines(const QTextDocument &document)
{
    std::vector<TRtfLine> lines;
    // An empty document gives no lines at all, not one empty line.
    if (document.isEmpty())
        return lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        TRtfLine line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Empty fragments neither add runs nor break a merge.
            if (!fragment.isValid() || fragment.text().isEmpty())
                continue;
            TRtfRun run{Utf8(fragment.text()), RtfFormatOf(fragment.charFormat(), document)};
            // Qt may split text into fragments over differences TRtfFormat does not keep; those
            // fragments join into one run here.
            if (!line.Runs.empty() && line.Runs.back().Format == run.Format)
                line.Runs.back().Text += run.Text;
            else
                line.Runs.push_back(std::move(run));
        }
        // A block without text still becomes a line with one empty run in the block's character
        // format, so blank lines survive with their font.
        if (line.Runs.empty())
            line.Runs.push_back({{}, RtfFormatOf(block.charFormat(), document)});
        lines.push_back(std::move(line));
    }
    return lines;
}

void SetDocumentLines(QTextDocument &document, const std::vector<TRtfLine> &lines)
{
    document.clear();
    QTextCursor cursor(&document);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QTextCharFormat first = CharFormatOf(lines[i].Format());
        // The cleared document already holds one block, so only lines after the first open a new
        // one.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), first);
        else
            cursor.setBlockCharFormat(first);
        cursor.setCharFormat(first);
        for (const auto &run : lines[i].Runs) {
            // Empty runs insert nothing; their line keeps its font only through the block and
            // cursor format set above.
            if (!run.Text.empty())
                cursor.insertText(QString::fromStdString(run.Text), CharFormatOf(run.Format));
        }
    }
}
