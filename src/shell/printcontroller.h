#pragma once

#include <memory>
#include <span>

#include <QObject>

#include "commandregistry.h"

class TMainForm;
class TScriptPrinter;

// "プリンタの設定", "印刷プレビュー" and "印刷" (category "ファイル").
std::span<const TCommandInfo> PrintCommandList();

// The print commands over the one printer of the program's run: page setup on it, and the
// print dialog or its preview for the active document.
class TPrintController : public QObject
{
    Q_OBJECT
public:
    TPrintController(TMainForm &form, TCommandRegistry &commands);
    ~TPrintController() override;

    TScriptPrinter &Printer() const { return *m_printer; }

    void PageSetup();
    void ShowPrintForm();
    void RunPreview();

private:
    // Hands the active document to the print component; false without one.
    bool HandDocument();

    TMainForm &m_form;
    std::unique_ptr<TScriptPrinter> m_printer;
};
