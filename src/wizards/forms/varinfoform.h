#pragma once

#include <QDialog>

class QTextBrowser;

// The version dialog: the program's name and version, a credit line, the project's page and the
// libraries the program is built on with their licences and the versions running now.
class TVarInfoForm : public QDialog
{
    Q_OBJECT
public:
    // projectPage: the link's address. migemoLoaded: whether the romaji library has been loaded
    // in this run (it is loaded by the first search that needs it).
    TVarInfoForm(const QString &projectPage, bool migemoLoaded, QWidget *parent = nullptr);

    // The credits as shown, with the run-time versions filled in.
    QString CreditsHtml() const;

private:
    QTextBrowser *m_credits = nullptr;
};
