#pragma once

#include <QObject>

#include <span>

#include "commandregistry.h"

class TMainForm;

// The zip package tool's command ("ビルド"): opens TRovIdurEdeForm over the active document's
// current text; its log lines go to ログ.
std::span<const TCommandInfo> ZipCommandList();

class TZipController : public QObject
{
    Q_OBJECT
public:
    TZipController(TMainForm &form, TCommandRegistry &commands);

    void RunZipTool();

private:
    TMainForm &m_form;
};
