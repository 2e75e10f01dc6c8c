#pragma once

#include <QAbstractSpinBox>

// A text field with an up-down control: the text stays free (a script may hold a
// preprocessor expression there), and the arrows count the number it holds up or down.
// Like the form's drop-downs it leaves the wheel to the form unless it has the focus.
class TUpDownEdit : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit TUpDownEdit(QWidget *parent = nullptr);

    QString Text() const;
    void SetText(const QString &text);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void TextChanged(const QString &text);

protected:
    StepEnabled stepEnabled() const override;
    void wheelEvent(QWheelEvent *event) override;
};
