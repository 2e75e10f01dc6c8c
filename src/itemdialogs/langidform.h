#pragma once

#include <optional>

#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;

// The language-ID picker: a grid of Windows language identifiers and their names. The
// result is the identifier of the current row ("$0411").
class TLangIDForm : public QDialog
{
    Q_OBJECT
public:
    explicit TLangIDForm(QWidget *parent = nullptr);

    // Shows the picker; the chosen identifier, or nothing when cancelled.
    static std::optional<QString> Pick(QWidget *parent);

    QTableWidget *Grid() const { return m_grid; }
    QPushButton *OkButton() const { return m_ok; }
    // The identifier of the current row; empty without one.
    QString Result() const;

private:
    QTableWidget *m_grid = nullptr;
    QPushButton *m_ok = nullptr;
};
