#pragma once

#include <string>
#include <vector>

#include "addtoolform.h"
#include "entryvectorform.h"
#include "usertools.h"

using TUserToolListForm =
    TEntryVectorForm<TToolObject, TAddToolForm, &TAddToolForm::Tool, &TAddToolForm::SetTool, &WriteUserTools>;

// The list of user tools ("ユーザーツール"): read from UserTool.ini on opening, written back
// on OK.
class TUserToolForm : public TUserToolListForm
{
    Q_OBJECT
public:
    TUserToolForm(const std::string &settingFolder, QWidget *parent = nullptr);

    const std::vector<TToolObject> &Tools() const { return Entries(); }
};
