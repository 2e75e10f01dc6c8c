/*
 * A tool button that starts the first calculator program found on the search path. It searches
 * again on every show and disables itself when nothing is found.
 */
#include "calculatorbutton.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Searched in this order; the first one found wins.
constexpr const char *kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "xcalc"};

} // namespace

TCalculatorButton::TCalculatorButton(QWidget *parent) : QToolButton(parent)
{
    setText(QStringLiteral("電卓"));
    connect(this, &QToolButton::clicked, this, &TCalculatorButton::StartCalculator);
    FindCalculator();
}

void TCalculatorButton::FindCalculator()
{
    m_program.clear();
    for (const char *name : kCalculators) {
        // findExecutable gives an empty string for a name not on PATH, so m_program stays empty
        // when none is found.
        m_program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!m_program.isEmpty())
            break;
    }
    setEnabled(!m_program.isEmpty());
    setToolTip(m_program.isEmpty() ? QStringLiteral("電卓起動（電卓が見つかりません。gnome-calculator、kcalc、"
                                                    "galculator、xcalc のどれかをインストールしてください）")
                                   : QStringLiteral("電卓起動"));
}

bool TCalculatorButton::StartCalculator()
{
    // Fails at once without a program; otherwise the calculator runs as a separate, detached
    // process.
    return !m_program.isEmpty() && QProcess::startDetached(m_program, {});
}

void TCalculatorButton::showEvent(QShowEvent *event)
{
    FindCalculator();
    QToolButton::showEvent(event);
}
