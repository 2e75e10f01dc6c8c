#include "itemparams.h"
