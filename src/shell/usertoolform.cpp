/*
 * Opens the user tool list dialog with the tools read from the settings folder's tool file, then
 * shows them.
 */
#include "usertoolform.h"

#include "usermenu.h"

TUserToolForm::TUserToolForm(const std::string &settingFolder, QWidget *parent)
    : TUserToolListForm(QStringLiteral("ユーザーツール"), QStringLiteral("定義済みツール一覧"), UserToolIcon(),
                        UserToolFile(settingFolder), ReadUserTools(UserToolFile(settingFolder)), parent)
{
    setObjectName(QStringLiteral("UserToolForm"));
    ShowEntries();
}
