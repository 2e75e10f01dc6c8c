// The icon viewer's tests need one QApplication for the whole run, offscreen unless a
// platform is named.
#include <QApplication>

#include <gtest/gtest.h>

#include "testhome.h"

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    InstallTestHomes();
    return RUN_ALL_TESTS();
}
