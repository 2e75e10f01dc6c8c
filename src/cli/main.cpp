/*
 * Entry point: tunes the heap, adds the print verb when built with it, then runs RunCli.
 */
#include <iostream>
#include <string>
#include <vector>

#include "clicommand.h"
#include "heaptuning.h"

int main(int argc, char **argv)
{
    TuneHeapForParsing();
#ifdef TESSARIN_CLI_PRINT
    AddCliCommands(PrintCommands());
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, std::cout, std::cerr);
}
