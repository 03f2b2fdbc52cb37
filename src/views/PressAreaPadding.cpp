#include "views/PressAreaPadding.h"
