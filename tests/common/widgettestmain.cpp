// The widget tests share one QApplication. Qt's own file dialogs are used, so that a test
// can fill them in like any other modal dialog.
#include <QApplication>

#include <gtest/gtest.h>

#include "testhome.h"

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    InstallTestHomes();
    return RUN_ALL_TESTS();
}
