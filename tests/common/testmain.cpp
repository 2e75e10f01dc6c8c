// The main of the test executables that need no application object.
#include <gtest/gtest.h>

#include "testhome.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    InstallTestHomes();
    return RUN_ALL_TESTS();
}
