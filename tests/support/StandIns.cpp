#include "support/StandIns.h"

#include <map>
#include <set>

namespace hexaletra::test {

namespace {
std::map<std::string, int>& calls()
{
    static std::map<std::string, int> c;
    return c;
}
std::set<std::string>& active()
{
    static std::set<std::string> a;
    return a;
}
}  // namespace

int standInCalls(const std::string& operation)
{
    auto it = calls().find(operation);
    return it == calls().end() ? 0 : it->second;
}
void recordStandIn(const std::string& operation) { ++calls()[operation]; }
// Clears the counts only; active marks are made once at program start.
void resetStandIns() { calls().clear(); }
bool standInActive(const std::string& operation) { return active().count(operation) > 0; }
void markStandInActive(const std::string& operation) { active().insert(operation); }

}  // namespace hexaletra::test
