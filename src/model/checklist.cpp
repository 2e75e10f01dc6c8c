#include "checklist.h"
