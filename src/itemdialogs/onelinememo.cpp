#include "onelinememo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace {

QString WithoutBreaks(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    text.remove(QChar::ParagraphSeparator);
    text.remove(QChar::LineSeparator);
    return text;
}

} // namespace

TOneLineMemo::TOneLineMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString TOneLineMemo::Text() const
{
    // The raw text keeps no-break spaces, which the plain text makes ordinary ones.
    return WithoutBreaks(document()->toRawText());
}

void TOneLineMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Left to the dialog, which presses its default button.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TOneLineMemo::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        insertPlainText(WithoutBreaks(source->text()));
}
