// The main of the widget test executables: one QApplication for the whole run, offscreen
// unless a platform is named (so that listing the tests at build time needs no display
// either), and Qt's own file dialogs, which a test fills in like any other modal dialog.
// Qt keeps the file dialogs' last folder in the user's configuration; each run gets a
// configuration folder of its own, so that no test (or earlier run) steers another's dialogs.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testhome.h"

int main(int argc, char **argv)
{
    QTemporaryDir configHome;
    if (configHome.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    InstallTestHomes();
    return RUN_ALL_TESTS();
}
