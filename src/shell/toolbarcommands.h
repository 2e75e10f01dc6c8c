#pragma once

#include <QObject>

#include <span>

#include "commandregistry.h"

class TMainForm;
struct TToolbarSetup;

// The toolbar customisation of the main window: the bars built from the toolbar files at
// creation, and the command that opens the dialog and builds them anew after its OK.
class TToolbarCommands : public QObject
{
    Q_OBJECT
public:
    TToolbarCommands(TMainForm &form, TCommandRegistry &commands);

    // Builds the bars from the files (the window's built-in bars and menus must exist).
    void Restore();
    // The dialog; after OK the bars are built again from what it wrote.
    void Customize();

private:
    TToolbarSetup Setup() const;

    TMainForm &m_form;
    TCommandRegistry &m_commands;
};

std::span<const TCommandInfo> ToolbarCommandList();
