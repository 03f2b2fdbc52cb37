// Stand-in for the loading component's creation, first run and frame step until they exist.
#include "startup/FirestoreManager.h"
#include "support/StandIns.h"

namespace hexaletra {

static const bool registered = (test::markStandInActive("FirestoreManager"), true);

void FirestoreManager::created() { (void)registered; }
void FirestoreManager::firstRun() {}
void FirestoreManager::step(float) {}

}  // namespace hexaletra
