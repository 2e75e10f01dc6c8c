#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

// The "OK(&O)" and "キャンセル" row every picker ends with, added to layout; OK accepts and
// is the default button, cancel rejects. Returns the OK button, for pickers that enable it.
QPushButton *AddPickerButtons(QDialog &dialog, QBoxLayout &layout);
