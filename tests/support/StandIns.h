#pragma once
// Stand-ins for operations of other parts of the game that have not been written yet.
// tests/CMakeLists.txt compiles a stand-in only while no source under src/ defines the
// operation, so the real one replaces it as soon as it exists. A stand-in does the least
// its callers rely on and records that it ran.

#include <string>

namespace hexaletra::test {

// Times the stand-in of `operation` ("LoadPrefs", "InitGame", "Pause", "Resume") ran.
int standInCalls(const std::string& operation);
void recordStandIn(const std::string& operation);
void resetStandIns();
// Whether the stand-in of `operation` is compiled in (the real one is missing).
bool standInActive(const std::string& operation);
void markStandInActive(const std::string& operation);

}  // namespace hexaletra::test
