#pragma once

#include <QString>
#include <QToolButton>

// Starts the desktop's calculator: the first of the usual calculator programs found in PATH.
// Without one the button is disabled and its tip says why. The search is made again each
// time the button is shown, so that a calculator installed meanwhile is found.
class TCalculatorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TCalculatorButton(QWidget *parent = nullptr);

    // The program the button starts; empty when none was found.
    QString Program() const { return m_program; }
    // Looks for the calculator again and updates the button.
    void FindCalculator();
    // Starts it, detached; false when it could not be started.
    bool StartCalculator();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_program;
};
