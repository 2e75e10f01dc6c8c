#pragma once

#include "searchform.h"

// "検索": made once, the first time find or find next is used, and kept with its text,
// history and options until the program ends.
class TFindForm : public TSearchForm
{
    Q_OBJECT
public:
    TFindForm(const TAppSettings &settings, const std::string &settingFolder, QWidget *parent);

    // The form's OK: stores the options and the history, searches the pane from its selection
    // and selects the match, or tells that there is none. True when it found one.
    bool RunFind();
};
