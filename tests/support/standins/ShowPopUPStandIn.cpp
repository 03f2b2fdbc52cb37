// Stand-in for the popup panel until it exists: opening shows it, closing hides it.
#include "engine/SceneObject.h"
#include "screens/ShowPopUP.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("ShowPopUP"), true);

void ShowPopUP::created() { (void)registered; }
void ShowPopUP::Pause()
{
    test::recordStandIn("Pause");
    object()->setActive(true);
}
void ShowPopUP::Resume()
{
    test::recordStandIn("Resume");
    object()->setActive(false);
}

}  // namespace hexaletra
