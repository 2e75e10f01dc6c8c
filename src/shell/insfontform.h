#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

// Picks the name of an installed font. With "フォント名のオーナードロー" checked each name
// is shown in its own font.
class TInsFontForm : public QDialog
{
    Q_OBJECT
public:
    explicit TInsFontForm(bool ownerDraw, QWidget *parent = nullptr);

    QString FontName() const; // empty while none is selected
    bool OwnerDraw() const;

private:
    void ShowNames(bool ownerDraw);

    QListWidget *m_list = nullptr;
    QCheckBox *m_ownerDraw = nullptr;
    QPushButton *m_ok = nullptr;
};
