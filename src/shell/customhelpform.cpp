/*
 * Builds the external help list dialog over the entries read from the user help file in the
 * settings folder, and fills its list at once.
 */
#include "customhelpform.h"

#include "usermenu.h"

TCustomHelpForm::TCustomHelpForm(const std::string &settingFolder, QWidget *parent)
    : TCustomHelpListForm(QStringLiteral("カスタムヘルプの追加"), QStringLiteral("定義済みヘルプ一覧"), UserHelpIcon(),
                          UserHelpFile(settingFolder), ReadUserHelps(UserHelpFile(settingFolder)), parent)
{
    setObjectName(QStringLiteral("CustomHelpForm"));
    ShowEntries();
}
