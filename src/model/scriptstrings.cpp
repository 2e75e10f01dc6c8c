#include "scriptstrings.h"
