/*
 * Asks how the lines are to be sorted: as text or as numbers, and the selected lines or all of
 * them. Each question is two check boxes joined by Pair, so clicking one sets the other to the
 * opposite state. After exec, callers read the answers through Numeric and AllLines, each of which
 * checks only one box of its pair.
 */
#include "sortform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The caption is taken as UTF-8 and the object name as Latin-1; adding the box to the layout gives
// it its parent.
QCheckBox *AddBox(QVBoxLayout *layout, const char *name, const char *caption, bool checked)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

// One box of a pair always stands against the other.
void Pair(QCheckBox *a, QCheckBox *b)
{
    // clicked is emitted for user clicks but not for setChecked, so these two handlers never set
    // each other off. Clicking a checked box unchecks it and checks its partner.
    QObject::connect(a, &QCheckBox::clicked, b, [b](bool checked) { b->setChecked(!checked); });
    QObject::connect(b, &QCheckBox::clicked, a, [a](bool checked) { a->setChecked(!checked); });
}

} // namespace

TSortForm::TSortForm(bool hasSelection, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SortForm"));
    setWindowTitle(QStringLiteral("ソート"));
    auto *layout = new QVBoxLayout(this);

    auto *method = new QGroupBox(QStringLiteral("手法"), this);
    auto *methodLayout = new QVBoxLayout(method);
    m_strSort = AddBox(methodLayout, "StrSort", "文字列としてソート", true);
    m_numSort = AddBox(methodLayout, "NumSort", "全部数字としてソート", false);
    Pair(m_strSort, m_numSort);
    layout->addWidget(method);

    auto *range = new QGroupBox(QStringLiteral("処理範囲"), this);
    auto *rangeLayout = new QVBoxLayout(range);
    // The range starts as the selected lines when there is a selection and as all lines otherwise.
    m_selectSort = AddBox(rangeLayout, "SelectSort", "選択範囲の行", hasSelection);
    m_allSort = AddBox(rangeLayout, "AllSort", "全部", !hasSelection);
    Pair(m_selectSort, m_allSort);
    // Without a selection both boxes are disabled, so "全部" stays checked and AllLines returns
    // true.
    m_selectSort->setEnabled(hasSelection);
    m_allSort->setEnabled(hasSelection);
    layout->addWidget(range);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK(&O)"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OKBtn"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool TSortForm::Numeric() const
{
    return m_numSort->isChecked();
}

bool TSortForm::AllLines() const
{
    return m_allSort->isChecked();
}
