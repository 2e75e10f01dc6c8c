#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label whose text is a link; clicking it opens the address in the browser.
QLabel *MakeWizardLink(const QString &text, const QString &url, QWidget *parent);
// The bold heading at the top of a wizard dialog.
QLabel *MakeWizardHeading(const QString &text, QWidget *parent);
