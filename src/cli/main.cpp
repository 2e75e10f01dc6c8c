#include <iostream>
#include <string>
#include <vector>

#include "clicommand.h"
#include "heaptuning.h"

int main(int argc, char **argv)
{
    TuneHeapForParsing();
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, std::cout, std::cerr);
}
