#pragma once

#include <functional>

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

struct TDialogButtons
{
    QPushButton *Help = nullptr;
    QPushButton *Ok = nullptr;
};

// The row every item dialog ends with: "ヘルプ(&H)" at the left, enabled when there is help to
// open and opening it at keyword; "OK(&O)", the default button, and "キャンセル" at the right.
TDialogButtons AddDialogButtons(QDialog &dialog, QBoxLayout &layout,
                                const std::function<void(const QString &keyword)> &openHelp, const QString &keyword);
