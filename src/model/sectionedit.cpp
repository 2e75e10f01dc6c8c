#include "sectionedit.h"
