#pragma once

#include <optional>

#include <QDialog>
#include <QString>

class THotKeyEdit;

// The hot-key picker: one chord typed into a capture field. The result is its portable
// text, as the HotKey parameter takes it ("Ctrl+Alt+A"); empty when no key was captured.
class THotKeyForm : public QDialog
{
    Q_OBJECT
public:
    explicit THotKeyForm(QWidget *parent = nullptr);

    // Shows the picker; the hot key's text, or nothing when cancelled.
    static std::optional<QString> Pick(QWidget *parent);

    THotKeyEdit *Edit() const { return m_edit; }
    QString Result() const;

private:
    THotKeyEdit *m_edit = nullptr;
};
