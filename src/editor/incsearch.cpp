#include "incsearch.h"

#include <string>
#include <string_view>

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <Qsci/qsciscintilla.h>

#include "crlftext.h"
#include "matchcore.h"
#include "utf8.h"
#include "zqmigemo.h"

namespace {

constexpr auto CommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool IsNextKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Space && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
}

// A key that types something: it belongs to the search, not to the pane or a shortcut.
bool IsTypingKey(const QKeyEvent *event)
{
    return !event->text().isEmpty() && !(event->modifiers() & CommandModifiers);
}

// What the search text takes: a blank, a digit or a character from 'A' to 'z'.
bool IsSearchCharacter(QChar c)
{
    const char16_t code = c.unicode();
    return code == u' ' || (code >= u'0' && code <= u'9') || (code >= 0x41 && code <= 0x7A);
}

long Send(QsciScintilla *pane, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return pane->SendScintilla(message, wParam, lParam);
}

TTextPoint PointOf(QsciScintilla *pane, long position)
{
    const long line = Send(pane, QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long start = Send(pane, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return {static_cast<int>(line), static_cast<int>(position - start)};
}

long PositionOf(QsciScintilla *pane, TTextPoint point)
{
    return Send(pane, QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(point.Line)) + point.Column;
}

// One character on from offset in the CR LF text (a line end counts as one).
size_t NextCharacter(std::string_view text, size_t offset)
{
    if (text.substr(offset, 2) == "\r\n")
        return offset + 2;
    const size_t length = utf8::SequenceLength(text, offset);
    return offset + (length ? length : 1);
}

} // namespace

TIncSearch::TIncSearch(QLabel &state, std::function<QsciScintilla *()> activePane, QObject *parent)
    : QObject(parent), m_state(state), m_activePane(std::move(activePane))
{
}

void TIncSearch::Watch(QsciScintilla *pane)
{
    pane->installEventFilter(this);
}

void TIncSearch::SetActive(bool active)
{
    m_active = active;
    m_text.clear();
    if (active) {
        ShowText();
        m_state.show();
    } else {
        m_state.hide();
    }
}

void TIncSearch::ShowText(const QString &message)
{
    QString text = QStringLiteral("検索:") + m_text;
    if (!message.isEmpty())
        text += QStringLiteral("  ") + message;
    m_state.setText(text);
}

bool TIncSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_active)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The keys of the search reach the pane even where a command claims them.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape || IsNextKey(key) || IsTypingKey(key)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        return KeyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
            m_text.chop(1);
            ShowText();
            return true;
        }
        break;
    case QEvent::FocusOut:
        emit FocusLost();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool TIncSearch::KeyPressed(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_text.isEmpty()) {
            emit EndRequested();
        } else {
            m_text.clear();
            ShowText();
        }
        return true;
    }
    if (IsNextKey(event)) {
        Search(true);
        return true;
    }
    // Caret keys (no text) and shortcuts keep their meaning; every other key belongs to the
    // search, also those that append nothing (Backspace takes its character on release).
    if (!IsTypingKey(event))
        return false;
    const QString typed = event->text();
    if (typed.size() == 1 && IsSearchCharacter(typed.at(0)))
        m_text += typed;
    Search(false);
    return true;
}

void TIncSearch::Search(bool next)
{
    ShowText();
    QsciScintilla *pane = m_activePane ? m_activePane() : nullptr;
    if (m_text.size() < 2 || !m_expression || !pane)
        return;
    const std::string typed = m_text.toStdString();
    std::string pattern;
    if (const TZQCMigemo *engine = m_engine ? m_engine() : nullptr; engine && engine->IsReady())
        pattern = engine->Query(typed);
    if (pattern.empty())
        pattern = typed;
    try {
        m_expression->SetRegExp(pattern);
    } catch (const TRegexError &error) {
        // Not a box: it would take the focus, and that ends the search.
        ShowText(QString::fromUtf8(error.what()));
        return;
    }

    const long length = Send(pane, QsciScintillaBase::SCI_GETLENGTH);
    const auto *data = reinterpret_cast<const char *>(Send(pane, QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    const TCrLfText text(std::string_view(data, static_cast<size_t>(length)));
    const long from = Send(pane, next ? QsciScintillaBase::SCI_GETSELECTIONEND : QsciScintillaBase::SCI_GETSELECTIONSTART);
    size_t offset = text.Offset(PointOf(pane, from));
    size_t start = 0;
    size_t end = 0;
    if (!m_expression->MatchFrom(text.Text(), offset, start, end))
        return;
    // The next match of a pattern that matches nothing where the caret stands lies further on.
    if (next && start == offset && end == offset && offset < text.Text().size()) {
        offset = NextCharacter(text.Text(), offset);
        if (!m_expression->MatchFrom(text.Text(), offset, start, end))
            return;
    }
    Send(pane, QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(PositionOf(pane, text.Point(start))),
         PositionOf(pane, text.Point(end)));
}
