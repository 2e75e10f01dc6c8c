#pragma once

#include <string>

// A path the build hands to the tests at run time: CTest sets TESSARIN_CORPUS_DIR,
// TESSARIN_TEST_DATA_DIR, TESSARIN_CLI_PATH and the programs an executable names (see
// tessarin_add_test). Passing them in the environment keeps every folder of one checkout out
// of the test objects, so a clone elsewhere compiles them from the cache.
// Empty, with a note on standard error, when the variable is missing.
std::string TestPath(const char *variable);
