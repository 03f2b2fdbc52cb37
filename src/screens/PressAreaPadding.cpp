#include "screens/PressAreaPadding.h"
