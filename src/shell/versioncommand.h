/*
 * Declares the version command's list and the object that ties its action to the version dialog.
 */
#pragma once

#include <QObject>

#include <span>

#include "commandregistry.h"

class TMainForm;

// "バージョン情報" ("ヘルプ"): the version dialog.
std::span<const TCommandInfo> VersionCommandList();

class TVersionCommand : public QObject
{
    Q_OBJECT
public:
    TVersionCommand(TMainForm &form, TCommandRegistry &commands);

    void ShowVersion();

private:
    TMainForm &m_form;
};
