#pragma once

#include <QObject>

#include <span>

#include "commandregistry.h"

class TMainForm;

// The ISSI wizard's command ("ツール"): opens TISSIForm over the active document and, on its
// OK, writes the feature's lines into [ISSI] as one undo step.
std::span<const TCommandInfo> IssiCommandList();

class TIssiController : public QObject
{
    Q_OBJECT
public:
    TIssiController(TMainForm &form, TCommandRegistry &commands);

    void RunIssiWizard();

private:
    TMainForm &m_form;
};
