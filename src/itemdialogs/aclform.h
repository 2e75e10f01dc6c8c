#pragma once

#include <optional>

#include <QDialog>
#include <QString>

class QComboBox;

// The permissions picker: a user group and an access type, joined as the Permissions
// parameter writes them ("users-modify").
class TACLForm : public QDialog
{
    Q_OBJECT
public:
    explicit TACLForm(QWidget *parent = nullptr);

    // Shows the picker; the joined text, or nothing when cancelled.
    static std::optional<QString> Pick(QWidget *parent);

    QComboBox *IdList() const { return m_id; }
    QComboBox *AccessList() const { return m_access; }
    QString Result() const;

private:
    QComboBox *m_id = nullptr;
    QComboBox *m_access = nullptr;
};
