#include "appsettings.h"
#include "mainform.h"
#include "settingfolder.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessarin"));
    SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    TAppSettings settings;
    TMainForm form(settings, SettingFolder());
    form.show();

    // The files named on the command line open once the window is up and the loop runs.
    const QStringList files = QApplication::arguments().mid(1);
    QTimer::singleShot(1, &form, [&form, files] { form.OpenDroppedFiles(files); });
    return app.exec();
}
