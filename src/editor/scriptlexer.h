#pragma once

#include <memory>

#include <QColor>
#include <QFont>
#include <Qsci/qscilexercustom.h>

class TScriptHighlight;
class TSynAttributes;
struct TSynAttribute;

// Colours a text pane with the script and [Code] scanners: it only turns their tokens into
// the pane's styles. The scanning, and which lines need it, is the shared highlight's work.
class TScriptLexer final : public QsciLexerCustom
{
    Q_OBJECT

public:
    // Style 0 is plain text (and the [Code] switch headers); the script attributes follow
    // from 1, then the [Code] attributes.
    static constexpr int PlainStyle = 0;
    static int ScriptStyle(int attribute) { return 1 + attribute; }
    static int CodeStyle(int attribute);
    static int StyleCount();

    // script and code: the colours of the two highlighters; nullptr gives their built-in
    // colours.
    TScriptLexer(TScriptHighlight &highlight, const TSynAttributes *script, const TSynAttributes *code,
                 QObject *parent = nullptr);
    ~TScriptLexer() override;

    // The font and colours of plain text; the attributes' own colours and font styles go
    // over them.
    void SetBaseLook(const QFont &font, const QColor &text, const QColor &paper);

    const char *language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;

private:
    void ApplyLook();
    void ApplyAttribute(int style, const TSynAttribute &attribute);

    TScriptHighlight &m_highlight;
    std::unique_ptr<TSynAttributes> m_script;
    std::unique_ptr<TSynAttributes> m_code;
    QFont m_font;
    QColor m_text;
    QColor m_paper;
};
