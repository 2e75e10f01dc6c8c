#include "clicommand.h"

std::span<const TCliCommand> ModelCommands()
{
    return {};
}
