#include "itemparser.h"
