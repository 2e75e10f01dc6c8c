// The socket tests need an application object for their event loops.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "testhome.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    InstallTestHomes();
    return RUN_ALL_TESTS();
}
