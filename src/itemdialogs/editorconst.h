#pragma once

#include <optional>

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

// The constant picker: the script constants with what each stands for. The result is the
// constant of the selected row as written in its first column (placeholders included, for
// the user to complete).
class TEditorConst : public QDialog
{
    Q_OBJECT
public:
    explicit TEditorConst(QWidget *parent = nullptr);

    // Shows the picker; the chosen constant, or nothing when cancelled.
    static std::optional<QString> Pick(QWidget *parent);

    QTreeWidget *List() const { return m_list; }
    QPushButton *OkButton() const { return m_ok; }
    // The constant of the selected row; empty without one.
    QString Result() const;

private:
    QTreeWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
};
