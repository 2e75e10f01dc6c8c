#pragma once

#include <string>

// Gives every test of the executable its own settings root: a fresh empty folder named by
// TESSARIN_HOME, created before the test's fixture and removed after it, and its own
// single-instance name. Code outside a test (suite set-up, the application object) gets one
// more such folder for the whole run. Call once, after testing::InitGoogleTest.
void InstallTestHomes();

// The settings root of the running test (TESSARIN_HOME).
std::string TestHome();
