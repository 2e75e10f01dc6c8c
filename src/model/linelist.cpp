#include "linelist.h"
