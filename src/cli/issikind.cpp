#include <ostream>

#include "clicommand.h"
#include "wizardverb.h"

int RunIssiKind(const std::vector<std::string> &, const TWizardVerbInput &, std::ostream &err)
{
    err << "tessarin-cli: wizard: the kind issi is not available yet\n";
    return cliUsageError;
}
