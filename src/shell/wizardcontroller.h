#pragma once

#include <QObject>

#include <span>

#include "commandregistry.h"

class TMainForm;

// The commands of the runtime wizards (VB, VC, BDE, OCX) and of the script wizard ("ツール"):
// each opens its dialog over the active document and, on its OK, writes the lines as one undo
// step.
std::span<const TCommandInfo> WizardCommandList();

class TWizardController : public QObject
{
    Q_OBJECT
public:
    TWizardController(TMainForm &form, TCommandRegistry &commands);

    void RunVBWizard();
    void RunVCWizard();
    void RunBDEWizard();
    void RunOCXWizard();
    void RunScriptWizard();

private:
    void RunRuntimeWizard(bool vb);

    TMainForm &m_form;
};
