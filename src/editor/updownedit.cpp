/*
 * A spin box whose text is never validated or corrected: the arrows step whatever integer the text
 * holds.
 */
#include "updownedit.h"

#include <algorithm>

#include <QLineEdit>
#include <QWheelEvent>

#include "formscrollarea.h"

TUpDownEdit::TUpDownEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TUpDownEdit::TextChanged);
}

QString TUpDownEdit::Text() const
{
    return lineEdit()->text();
}

void TUpDownEdit::SetText(const QString &text)
{
    lineEdit()->setText(text);
}

void TUpDownEdit::stepBy(int steps)
{
    bool ok = false;
    // Text that is not an integer counts as 0, and the result is clamped to 0..0x7FFFFFFF. For
    // example, "7" stepped by -10 becomes "0".
    long long value = Text().trimmed().toLongLong(&ok);
    if (!ok)
        value = 0;
    value = std::clamp<long long>(value + steps, 0, 0x7FFFFFFF);
    SetText(QString::number(value));
}

QValidator::State TUpDownEdit::validate(QString &, int &) const
{
    return QValidator::Acceptable;
}

void TUpDownEdit::fixup(QString &) const {}

QAbstractSpinBox::StepEnabled TUpDownEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void TUpDownEdit::wheelEvent(QWheelEvent *event)
{
    // Without the focus, the wheel goes to the form's scroll area, or is ignored so that it passes
    // to the parent.
    if (!hasFocus()) {
        if (!TFormScrollArea::PassWheel(this, event))
            event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}
