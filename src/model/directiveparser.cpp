#include "directiveparser.h"
