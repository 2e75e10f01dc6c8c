#include "appsettings.h"
#include "editor.h"
#include "heaptuning.h"
#include "mainform.h"
#include "qttranslations.h"
#include "settingfolder.h"
#include "startup.h"
#include "tessarinversion.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Association switches end here, before anything needs a display.
    if (const auto exitCode = TStartup::RunSwitches(argc, argv))
        return *exitCode;

    // Every visit of a list page parses its section anew.
    TuneHeapForParsing();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessarin"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARIN_VERSION));
    InstallQtTranslations(app);
    SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());

    // A later start hands its files to the running one and ends.
    TStartup startup;
    if (!startup.BecomeFirstInstance())
        return 0;

    TAppSettings settings;
    TMainForm form(settings, SettingFolder());
    form.show();

    startup.AttachWindow({
        .OpenFiles = [&form](const QStringList &files) { form.OpenDroppedFiles(files); },
        .BringToFront = [&form] { form.BringToFront(); },
        .DocumentFiles = [&form] {
            QStringList files;
            for (const TEditor *editor : form.Editors())
                files.append(editor->FileName());
            return files;
        },
    });
    return app.exec();
}
