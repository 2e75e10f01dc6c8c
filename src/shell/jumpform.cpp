/*
 * The dialog that asks for a line and a column, plus a static routine that moves a Scintilla caret
 * to such a place. The constructor builds two fields preset to "0" with OK and Cancel, and Line
 * and Column read them back through ReadInteger. MoveCaret does not use the dialog. It starts from
 * the caret's current line and column, replaces each coordinate that is not -1, and lets the
 * control turn the column into a text position.
 */
#include "jumpform.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace {

// Trimming lets " 12 " read as 12. An empty or non-numeric field gives -1, the value MoveCaret
// takes as "keep this coordinate", so a typed "-1" acts the same way.
int ReadInteger(const QLineEdit *field)
{
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? value : -1;
}

} // namespace

TJumpForm::TJumpForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JumpForm"));
    setWindowTitle(QStringLiteral("移動"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    m_gyou = new QLineEdit(QStringLiteral("0"), this);
    m_gyou->setObjectName(QStringLiteral("Gyou"));
    m_retu = new QLineEdit(QStringLiteral("0"), this);
    m_retu->setObjectName(QStringLiteral("Retu"));
    fields->addRow(QStringLiteral("行："), m_gyou);
    fields->addRow(QStringLiteral("列："), m_retu);
    layout->addLayout(fields);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The line is what one types first; the preset is selected so typing replaces it.
    m_gyou->selectAll();
    m_gyou->setFocus();
}

int TJumpForm::Line() const { return ReadInteger(m_gyou); }

int TJumpForm::Column() const { return ReadInteger(m_retu); }

void TJumpForm::MoveCaret(QsciScintilla &pane, int line, int column)
{
    auto send = [&pane](unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return pane.SendScintilla(message, wParam, lParam);
    };
    // The current line and column are read first, so a coordinate passed as -1 stays where the
    // caret already is.
    const long position = send(QsciScintillaBase::SCI_GETCURRENTPOS);
    long lineIndex = send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    long columnIndex = send(QsciScintillaBase::SCI_GETCOLUMN, static_cast<unsigned long>(position));
    if (line != -1)
        lineIndex = std::clamp<long>(line, 1, std::max(1, pane.lines())) - 1;
    if (column != -1)
        columnIndex = std::max(column, 1) - 1;
    // The control's own column count (tabs to their stops, a character at a time) is the one
    // the status bar shows; it stops at the line's end.
    const long target = send(QsciScintillaBase::SCI_FINDCOLUMN, static_cast<unsigned long>(lineIndex), columnIndex);
    send(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(target));
}
