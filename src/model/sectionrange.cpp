#include "sectionrange.h"
