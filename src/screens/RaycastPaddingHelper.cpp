#include "screens/RaycastPaddingHelper.h"
