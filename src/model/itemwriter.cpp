#include "itemwriter.h"
