#pragma once

#include <string>
#include <vector>

#include "wizardframe.h"

class TLineList;

// The OCX registration: one [Files] line per chosen control (native paths, in the order chosen).
void RunOCXWizard(TLineList &lines, const std::vector<std::string> &files, const TWizardTarget &target);
