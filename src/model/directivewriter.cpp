#include "directivewriter.h"
