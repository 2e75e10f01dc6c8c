/*
 * Turns the tokens of the two scanners into pane styles. Style numbers are laid out from the
 * default attribute counts, and each style gets the base font and colours, overlaid by its
 * attribute. styleText scans the requested lines, starting each one from the state the shared
 * highlight keeps for it, so the highlight must be brought up to the last styled line first.
 */
#include "scriptlexer.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QPalette>
#include <Qsci/qsciscintilla.h>

#include "innosyn.h"
#include "isxcodesyn.h"
#include "highlightstates.h"
#include "scripthighlight.h"
#include "synattributes.h"

namespace {

// Computed once from the default attribute set, so the style numbers stay the same whatever
// colours a lexer is given.
int ScriptAttributeCount()
{
    static const int count = TSynInnoSyn::DefaultAttributes().Count();
    return count;
}

int CodeAttributeCount()
{
    static const int count = TSynISXCodeSyn::DefaultAttributes().Count();
    return count;
}

// The colour holds red in the low byte, green in the next and blue in the third: 0x0000FF gives
// pure red. clSynNone gives fallback.
QColor SynColour(int32_t colour, const QColor &fallback)
{
    if (colour == clSynNone)
        return fallback;
    const auto bits = static_cast<uint32_t>(colour);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

} // namespace

// Code styles follow plain text and all script styles: with, say, 10 script attributes, code
// attribute 2 gets style 1 + 10 + 2 = 13.
int TScriptLexer::CodeStyle(int attribute)
{
    return 1 + ScriptAttributeCount() + attribute;
}

int TScriptLexer::StyleCount()
{
    return 1 + ScriptAttributeCount() + CodeAttributeCount();
}

TScriptLexer::TScriptLexer(TScriptHighlight &highlight, const TSynAttributes *script, const TSynAttributes *code,
                           QObject *parent)
    : QsciLexerCustom(parent),
      m_highlight(highlight),
      m_script(std::make_unique<TSynAttributes>(script ? *script : TSynInnoSyn::DefaultAttributes())),
      m_code(std::make_unique<TSynAttributes>(code ? *code : TSynISXCodeSyn::DefaultAttributes()))
{
    const QPalette palette = QApplication::palette();
    m_text = palette.color(QPalette::Text);
    m_paper = palette.color(QPalette::Base);
    m_font = QApplication::font();
    ApplyLook();
}

TScriptLexer::~TScriptLexer() = default;

const char *TScriptLexer::language() const
{
    return "Inno Setup Script";
}

QString TScriptLexer::description(int style) const
{
    if (style == PlainStyle)
        return QStringLiteral("Default");
    // Script styles run from 1; anything past them is tried as a code style, and any other number
    // has no description.
    const int script = style - 1;
    if (script >= 0 && script < m_script->Count())
        return QString::fromUtf8((*m_script)[script].StoredName.data(), static_cast<qsizetype>((*m_script)[script].StoredName.size()));
    const int code = style - CodeStyle(0);
    if (code >= 0 && code < m_code->Count())
        return QStringLiteral("Code ") + QString::fromUtf8((*m_code)[code].StoredName.data(),
                                                           static_cast<qsizetype>((*m_code)[code].StoredName.size()));
    return {};
}

void TScriptLexer::SetBaseLook(const QFont &font, const QColor &text, const QColor &paper)
{
    m_font = font;
    m_text = text;
    m_paper = paper;
    ApplyLook();
}

void TScriptLexer::ApplyAttribute(int style, const TSynAttribute &attribute)
{
    // Each style starts from the base font, so only bold, italic and underline come from the
    // attribute. A colour of clSynNone keeps the base text or paper colour.
    QFont font = m_font;
    font.setBold(attribute.Style & fsBold);
    font.setItalic(attribute.Style & fsItalic);
    font.setUnderline(attribute.Style & fsUnderline);
    setFont(font, style);
    setColor(SynColour(attribute.Foreground, m_text), style);
    setPaper(SynColour(attribute.Background, m_paper), style);
}

void TScriptLexer::ApplyLook()
{
    setDefaultFont(m_font);
    setDefaultColor(m_text);
    setDefaultPaper(m_paper);
    setFont(m_font, PlainStyle);
    setColor(m_text, PlainStyle);
    setPaper(m_paper, PlainStyle);
    for (int i = 0; i < m_script->Count(); ++i)
        ApplyAttribute(ScriptStyle(i), (*m_script)[i]);
    for (int i = 0; i < m_code->Count(); ++i)
        ApplyAttribute(CodeStyle(i), (*m_code)[i]);
}

void TScriptLexer::styleText(int start, int end)
{
    QsciScintilla *pane = editor();
    if (!pane || end <= start)
        return;
    const auto send = [pane](unsigned int message, long argument) {
        return pane->SendScintilla(message, static_cast<unsigned long>(argument));
    };
    const int firstLine = static_cast<int>(send(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    const int lastLine = static_cast<int>(send(QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1));
    const long from = send(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine);
    const long lineCount = send(QsciScintillaBase::SCI_GETLINECOUNT, 0);
    const long to = lastLine + 1 < lineCount ? send(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1)
                                             : send(QsciScintillaBase::SCI_GETLENGTH, 0);
    if (to <= from)
        return;
    // Brings the line states up to date through lastLine first, so that Before(line) is valid for
    // every line scanned below.
    m_highlight.Update(lastLine);

    // Bytes that no token covers stay plain, as do tokens with no attribute or of the marker
    // scheme. Token ends are cut to the styled range.
    std::string styles(static_cast<size_t>(to - from), static_cast<char>(PlainStyle));
    std::vector<TSynToken> tokens;
    THighlightStates &states = m_highlight.States();
    for (int line = firstLine; line <= lastLine; ++line) {
        const std::string_view text = m_highlight.LineView(line);
        tokens.clear();
        states.Highlighter().ScanLine(text, states.Before(line), tokens);
        const long offset = send(QsciScintillaBase::SCI_POSITIONFROMLINE, line) - from;
        for (const auto &token : tokens) {
            if (token.Attribute < 0 || token.Scheme == TSynScheme::Marker)
                continue;
            const int style = token.Scheme == TSynScheme::Code ? CodeStyle(token.Attribute) : ScriptStyle(token.Attribute);
            const size_t begin = static_cast<size_t>(offset) + token.Start;
            const size_t stop = std::min(begin + token.Length, styles.size());
            for (size_t i = begin; i < stop; ++i)
                styles[i] = static_cast<char>(style);
        }
    }
    // The whole range is styled in one call, starting from its first byte.
    pane->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(from), 0L);
    pane->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles.size()), styles.data());
}
