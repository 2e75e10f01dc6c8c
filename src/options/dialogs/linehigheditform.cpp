/*
 * Builds the dialog that edits one line-highlight rule: a pattern field with a regex insertion
 * menu, a hidden error label, and foreground and background colour boxes. SetRule fills the
 * controls and Rule reads them back as a TLineHigiItem. PatternChanged runs on every edit of the
 * pattern. It enables OK only for a non-empty pattern and shows the compile error from
 * TSecondAWKStr, if there is one.
 */
#include "linehigheditform.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "colorbox.h"
#include "matchcore.h"
#include "regexmenu.h"

TLinehighEditForm::TLinehighEditForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LinehighEditForm"));
    setWindowTitle(QStringLiteral("行強調"));
    auto *layout = new QVBoxLayout(this);

    auto *group = new QGroupBox(QStringLiteral("追加項目"), this);
    auto *grid = new QGridLayout(group);

    m_pattern = new QLineEdit(group);
    m_pattern->setObjectName(QStringLiteral("Pattern"));
    m_pattern->setMinimumWidth(280);
    auto *patternLabel = new QLabel(QStringLiteral("正規表現："), group);
    patternLabel->setBuddy(m_pattern);
    auto *menuButton = new QToolButton(group);
    menuButton->setObjectName(QStringLiteral("PatternMenu"));
    menuButton->setText(QStringLiteral("正規表現"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setMinimumWidth(menuButton->sizeHint().width() + 12);
    // The menu is handed m_pattern, so its entries act on that field. Because menuButton is its Qt
    // parent, the menu is deleted with the button.
    menuButton->setMenu(new TRegexMenu(TRegexMenu::TKind::Pattern, m_pattern, menuButton));
    grid->addWidget(patternLabel, 0, 0);
    grid->addWidget(m_pattern, 0, 1);
    grid->addWidget(menuButton, 0, 2);

    // Only a hint: a rule that does not compile is still stored, it just never paints.
    m_patternError = new QLabel(group);
    m_patternError->setObjectName(QStringLiteral("PatternError"));
    m_patternError->setWordWrap(true);
    // A copy of the label's palette gets dark red text and is set back, so only this label is
    // recoloured.
    QPalette warning = m_patternError->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    m_patternError->setPalette(warning);
    m_patternError->hide();
    grid->addWidget(m_patternError, 1, 1, 1, 2);

    m_fgColor = new TColorBox(TColorBox::TNoColour::Named, group);
    m_fgColor->setObjectName(QStringLiteral("FgColor"));
    auto *fgLabel = new QLabel(QStringLiteral("前景色："), group);
    fgLabel->setBuddy(m_fgColor);
    grid->addWidget(fgLabel, 2, 0);
    grid->addWidget(m_fgColor, 2, 1, 1, 2);

    m_bgColor = new TColorBox(TColorBox::TNoColour::Named, group);
    m_bgColor->setObjectName(QStringLiteral("BgColor"));
    auto *bgLabel = new QLabel(QStringLiteral("背景色："), group);
    bgLabel->setBuddy(m_bgColor);
    grid->addWidget(bgLabel, 3, 0);
    grid->addWidget(m_bgColor, 3, 1, 1, 2);
    layout->addWidget(group);

    auto *buttons = new QDialogButtonBox(this);
    // The OK button is kept in m_ok so that PatternChanged can enable and disable it.
    m_ok = buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The slot is connected first and then called once, so the dialog opens with OK disabled for
    // the empty pattern. SetRule's setText later emits textChanged and validates the loaded
    // pattern again.
    connect(m_pattern, &QLineEdit::textChanged, this, &TLinehighEditForm::PatternChanged);
    PatternChanged();
}

void TLinehighEditForm::SetRule(const TLineHigiItem &rule)
{
    m_pattern->setText(QString::fromStdString(rule.Pattern));
    m_fgColor->SetValue(rule.FgColor);
    m_bgColor->SetValue(rule.BgColor);
}

TLineHigiItem TLinehighEditForm::Rule() const
{
    // The result is read from the controls at call time, in the aggregate order pattern,
    // foreground, background.
    return {m_pattern->text().toStdString(), m_fgColor->Value(), m_bgColor->Value()};
}

void TLinehighEditForm::PatternChanged()
{
    const std::string pattern = m_pattern->text().toStdString();
    // An empty pattern disables OK but produces no error text, because the compile step below is
    // skipped.
    m_ok->setEnabled(!pattern.empty());
    QString message;
    if (!pattern.empty()) {
        try {
            // A throwaway TSecondAWKStr compiles the pattern only to see whether SetRegExp throws.
            // Only TRegexError is caught; any other exception leaves this slot.
            TSecondAWKStr expression;
            expression.SetRegExp(pattern);
        } catch (const TRegexError &error) {
            message = QString::fromUtf8(error.what());
        }
    }
    // An empty message hides the label, so a pattern that compiles clears an earlier error.
    m_patternError->setText(message);
    m_patternError->setVisible(!message.isEmpty());
}
