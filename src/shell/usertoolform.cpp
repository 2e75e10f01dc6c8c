#include "usertoolform.h"

#include <QMessageBox>

#include <utility>

#include "addtoolform.h"
#include "usermenu.h"
#include "fileerrortext.h"

TUserToolForm::TUserToolForm(const std::string &settingFolder, QWidget *parent)
    : TEntryListForm(QStringLiteral("ユーザーツール"), QStringLiteral("定義済みツール一覧"), UserToolIcon(), parent),
      m_file(UserToolFile(settingFolder)), m_tools(ReadUserTools(m_file))
{
    setObjectName(QStringLiteral("UserToolForm"));
    ShowEntries();
}

QString TUserToolForm::EntryName(int row) const { return QString::fromStdString(m_tools[static_cast<size_t>(row)].Name); }

bool TUserToolForm::AddEntry()
{
    TAddToolForm form(this);
    if (form.exec() != QDialog::Accepted)
        return false;
    m_tools.push_back(form.Tool());
    return true;
}

bool TUserToolForm::EditEntry(int row)
{
    TAddToolForm form(this);
    form.SetTool(m_tools[static_cast<size_t>(row)]);
    if (form.exec() != QDialog::Accepted)
        return false;
    m_tools[static_cast<size_t>(row)] = form.Tool();
    return true;
}

void TUserToolForm::RemoveEntry(int row) { m_tools.erase(m_tools.begin() + row); }

void TUserToolForm::SwapEntries(int first, int second)
{
    std::swap(m_tools[static_cast<size_t>(first)], m_tools[static_cast<size_t>(second)]);
}

bool TUserToolForm::WriteEntries()
{
    const TAtomicWriteResult result = WriteUserTools(m_file, m_tools);
    if (result)
        return true;
    QMessageBox::warning(this, QStringLiteral("Tessarin"),
                         QStringLiteral("%1 を保存できません。\n%2")
                             .arg(QString::fromStdString(m_file), FileErrorText(result.Errno)));
    return false;
}
