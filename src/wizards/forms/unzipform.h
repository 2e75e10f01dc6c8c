#pragma once

#include <QDialog>

#include "issipaths.h"

class QLineEdit;
class QPushButton;

// One row of the ISSI wizard's zip table: the zip file to take in and where it unpacks to.
class TUnZipForm : public QDialog
{
    Q_OBJECT
public:
    TUnZipForm(TIssiPaths paths, QWidget *parent = nullptr);

    QString ZipPath() const;
    QString Destination() const;

    QLineEdit *ZipEdit() const { return m_zip; }
    QLineEdit *DestinationEdit() const { return m_destination; }
    QPushButton *BrowseButton() const { return m_browse; }
    QPushButton *ConstantButton() const { return m_constant; }
    QPushButton *OkButton() const { return m_ok; }

private:
    void BrowseZip();
    void PickConstant();

    TIssiPaths m_paths;
    QLineEdit *m_zip = nullptr;
    QLineEdit *m_destination = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_constant = nullptr;
    QPushButton *m_ok = nullptr;
};
