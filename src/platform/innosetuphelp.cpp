/*
 * Opens the configured compiler's help file through the desktop, giving false at once when no help
 * file path comes back.
 */
#include "innosetuphelp.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "innosetupinstallation.h"

bool OpenInnoSetupHelp(const TInnoSetupInstallation &installation)
{
    const std::string help = installation.HelpFile();
    return !help.empty() && QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(help)));
}
