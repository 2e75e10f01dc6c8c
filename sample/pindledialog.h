#pragma once

#include "profilefile.h"

#include <QDialog>

class QBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

// Pindle's only window: a small modal dialog whose "BackUp" button shows one value of the
// profile. Its geometry is given in dialog units and turned into pixels from the dialog's
// own font, so it keeps its proportions at any font size.
class TPindleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TPindleDialog(QString profilePath, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void ShowBackUp();
    void ApplyDialogUnits();

    TProfileFile m_profile;
    QBoxLayout *m_layout = nullptr;
    QBoxLayout *m_labelRow = nullptr;
    QBoxLayout *m_buttonRow = nullptr;
    QSpacerItem *m_topSpace = nullptr;
    QSpacerItem *m_labelIndent = nullptr;
    QSpacerItem *m_middleSpace = nullptr;
    QSpacerItem *m_buttonGap = nullptr;
    QLabel *m_sample = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_backUp = nullptr;
};
