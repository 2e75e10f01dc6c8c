/*
 * Loads Qt's Japanese base translation, qtbase_ja, from the folder beside the executable first and
 * then from Qt's installed translations folder, keeping the first one that loads and installs.
 */
#include "qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication &app)
{
    const QString folders[] = {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString &folder : folders) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QStringLiteral("qtbase_ja"), folder) && app.installTranslator(translator))
            return true;
        // A translator that did not load or install is freed before the next folder is tried; one
        // that succeeded stays with app as its parent.
        delete translator;
    }
    return false;
}
