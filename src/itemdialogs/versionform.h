#pragma once

#include <optional>

#include <QDialog>
#include <QString>

class QComboBox;

// The version editor: a Windows version, a Windows NT version and its service pack, joined
// as MinVersion and OnlyBelowVersion write them ("4.0,4.0sp6"). All three empty give a
// lone comma.
class TVersionForm : public QDialog
{
    Q_OBJECT
public:
    explicit TVersionForm(QWidget *parent = nullptr);

    // Shows the editor; the joined text, or nothing when cancelled.
    static std::optional<QString> Pick(QWidget *parent);

    QComboBox *WindowsList() const { return m_windows; }
    QComboBox *NtList() const { return m_nt; }
    QComboBox *ServicePackList() const { return m_servicePack; }
    QString Result() const;

private:
    QComboBox *m_windows = nullptr;
    QComboBox *m_nt = nullptr;
    QComboBox *m_servicePack = nullptr;
};
