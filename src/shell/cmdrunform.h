#pragma once

#include <QDialog>
#include <QString>

class QComboBox;

// Asks for the command line a built setup program is run with; the drop-down offers the
// setup programs' switches, and any text may be typed.
class TCMDRunForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCMDRunForm(QWidget *parent = nullptr);

    QString CommandLine() const;
    QComboBox *CommandLineBox() const { return m_commandLine; }

private:
    QComboBox *m_commandLine = nullptr;
};
