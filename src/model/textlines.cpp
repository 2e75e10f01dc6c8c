#include "textlines.h"
