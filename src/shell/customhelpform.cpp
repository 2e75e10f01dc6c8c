#include "customhelpform.h"

#include <QMessageBox>

#include <utility>

#include "addhelpform.h"
#include "usermenu.h"
#include "fileerrortext.h"

TCustomHelpForm::TCustomHelpForm(const std::string &settingFolder, QWidget *parent)
    : TEntryListForm(QStringLiteral("カスタムヘルプの追加"), QStringLiteral("定義済みヘルプ一覧"), UserHelpIcon(), parent),
      m_file(UserHelpFile(settingFolder)), m_helps(ReadUserHelps(m_file))
{
    setObjectName(QStringLiteral("CustomHelpForm"));
    ShowEntries();
}

QString TCustomHelpForm::EntryName(int row) const { return QString::fromStdString(m_helps[static_cast<size_t>(row)].Name); }

bool TCustomHelpForm::AddEntry()
{
    TAddHelpForm form(this);
    if (form.exec() != QDialog::Accepted)
        return false;
    m_helps.push_back(form.Help());
    return true;
}

bool TCustomHelpForm::EditEntry(int row)
{
    TAddHelpForm form(this);
    form.SetHelp(m_helps[static_cast<size_t>(row)]);
    if (form.exec() != QDialog::Accepted)
        return false;
    m_helps[static_cast<size_t>(row)] = form.Help();
    return true;
}

void TCustomHelpForm::RemoveEntry(int row) { m_helps.erase(m_helps.begin() + row); }

void TCustomHelpForm::SwapEntries(int first, int second)
{
    std::swap(m_helps[static_cast<size_t>(first)], m_helps[static_cast<size_t>(second)]);
}

bool TCustomHelpForm::WriteEntries()
{
    const TAtomicWriteResult result = WriteUserHelps(m_file, m_helps);
    if (result)
        return true;
    QMessageBox::warning(this, QStringLiteral("Tessarin"),
                         QStringLiteral("%1 を保存できません。\n%2")
                             .arg(QString::fromStdString(m_file), FileErrorText(result.Errno)));
    return false;
}
