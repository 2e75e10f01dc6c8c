#include "codescan.h"
