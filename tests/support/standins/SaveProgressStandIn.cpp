// Stand-in for the progress store's saves until they exist: nothing is written.
#include "progress/GamePreferencesManager.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("SavePrefs"), true);

void GamePreferencesManager::SavePrefs()
{
    (void)registered;
    test::recordStandIn("SavePrefs");
}
void GamePreferencesManager::SaveNewWords() { test::recordStandIn("SaveNewWords"); }

}  // namespace hexaletra
