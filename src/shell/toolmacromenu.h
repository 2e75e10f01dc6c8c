#pragma once

class QLineEdit;
class QMenu;
class QWidget;

// The nine tool macros as "macro - description" entries; choosing one inserts the macro at
// field's caret, over its selection.
QMenu *CreateToolMacroMenu(QLineEdit *field, QWidget *parent);
