/*
 * Reads a path from the environment, or warns on stderr and returns empty.
 */
#include "testpaths.h"

#include <cstdio>
#include <cstdlib>

std::string TestPath(const char *variable)
{
    if (const char *value = std::getenv(variable))
        return value;
    std::fprintf(stderr, "%s is not set: run the tests through ctest, or set it to the path it names\n", variable);
    return {};
}
