#pragma once

#include <QObject>

#include <span>
#include <vector>

#include "commandregistry.h"

class TMainForm;
struct TSettingCommandRow;

// "設定" (Tools menu, OtherBar): the options dialog, a new one for each use; its OK applies
// the settings to the running program.
std::span<const TCommandInfo> SettingCommandList();

class TSettingCommands : public QObject
{
    Q_OBJECT
public:
    TSettingCommands(TMainForm &form, TCommandRegistry &commands);

    // Opens the dialog modally; true when it closed with OK (the settings are then applied).
    bool ShowSettings();

    // The rows of the shortcut and gesture pages: every command outside the categories
    // "スニペット" and "ファイラー", then the user tool and external help entries.
    std::vector<TSettingCommandRow> CommandRows() const;

private:
    TMainForm &m_form;
    TCommandRegistry &m_commands;
};
