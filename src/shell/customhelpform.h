#pragma once

#include <string>
#include <vector>

#include "addhelpform.h"
#include "customhelps.h"
#include "entryvectorform.h"

using TCustomHelpListForm =
    TEntryVectorForm<TCustomHelp, TAddHelpForm, &TAddHelpForm::Help, &TAddHelpForm::SetHelp, &WriteUserHelps>;

// The list of external helps ("カスタムヘルプの追加"): read from UserHelp.ini on opening,
// written back on OK.
class TCustomHelpForm : public TCustomHelpListForm
{
    Q_OBJECT
public:
    TCustomHelpForm(const std::string &settingFolder, QWidget *parent = nullptr);

    const std::vector<TCustomHelp> &Helps() const { return Entries(); }
};
