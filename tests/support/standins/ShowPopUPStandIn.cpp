// Stand-in for the popup panel until it exists: records opening and closing.
#include "screens/ShowPopUP.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("ShowPopUP"), true);

void ShowPopUP::created() { (void)registered; }
void ShowPopUP::Pause() { test::recordStandIn("Pause"); }
void ShowPopUP::Resume() { test::recordStandIn("Resume"); }

}  // namespace hexaletra
