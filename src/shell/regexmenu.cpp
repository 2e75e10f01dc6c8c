/*
 * Builds a QMenu from PatternPieces: each action inserts its piece into the target line edit and
 * then gives that box the focus. The Replacement kind uses only the first rows of the table.
 */
#include "regexmenu.h"

#include <QLineEdit>

namespace {

struct TRegexPiece
{
    const char *Caption;
    const char *Text;
};

// Captions and texts are taken character for character: "\r\n" inserts backslash, r,
// backslash, n, which the expression engine reads as escapes.
const TRegexPiece PatternPieces[] = {
    {"改行(\\r\\n)", "\\r\\n"},
    {"タブ(\\t)", "\\t"},
    {"任意の一文字(.)", "."},
    {"文頭(^)", "^"},
    {"文尾($)", "$"},
    {"キャラクタクラス([])", "[]"},
    {"範囲指定(-)", "-"},
    {"選択(|)", "|"},
    {"0回以上の繰り返し(*)", "*"},
    {"1回以上の繰り返し(+)", "+"},
    {"あるかないか(?)", "?"},
    {"優先順位(())", "()"},
};

} // namespace

TRegexMenu::TRegexMenu(TKind kind, QLineEdit *target, QWidget *parent) : QMenu(parent), m_target(target)
{
    // The replacement menu takes the first two rows, so the line break and the tab must stay first
    // in the table.
    const size_t count = kind == TKind::Pattern ? std::size(PatternPieces) : 2;
    for (size_t i = 0; i < count; ++i) {
        const TRegexPiece &piece = PatternPieces[i];
        QAction *action = addAction(QString::fromUtf8(piece.Caption));
        // The texts are ASCII, so Latin-1 decoding suffices; the captions hold Japanese and are
        // decoded as UTF-8.
        const QString text = QString::fromLatin1(piece.Text);
        // The text is captured by value, so each action keeps its own piece.
        connect(action, &QAction::triggered, this, [this, text] { Insert(text); });
    }
}

void TRegexMenu::Insert(const QString &text)
{
    // Without a target the entry does nothing.
    if (!m_target)
        return;
    m_target->insert(text);
    // Focus returns to the box so typing can go on there.
    m_target->setFocus();
}
