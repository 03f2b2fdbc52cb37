// The list of copies to send kept beside the copies: it follows every change and every
// revision taken in, and a save without it (or with a broken one) gets it back from the
// copies themselves, so that no change is left unsent.

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/Text.h"
#include "support/Doubles.h"
#include "sync/LocalDocuments.h"

using namespace hexaletra;
using nlohmann::json;

namespace {

json day(const std::string& date, int words)
{
    return json{{"type", "day"}, {"date", date}, {"words", words}};
}

std::vector<std::string> sorted(std::vector<std::string> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(LocalDocumentsDirty, TheListFollowsChangesAndRevisionsTakenIn)
{
    test::CapturingLog log;
    test::MemorySaveFile save;
    LocalDocuments local(save, log);
    local.change("day:20240314", day("20240314", 1));
    local.change("day:20240315", day("20240315", 1));
    EXPECT_EQ(sorted(local.dirtyIds()), (std::vector<std::string>{"day:20240314", "day:20240315"}));

    // Sent: the server's revision taken in, the copy clean.
    local.put("day:20240314", LocalRecord{local.get("day:20240314")->doc, "1-a", false});
    EXPECT_EQ(local.dirtyIds(), (std::vector<std::string>{"day:20240315"}));
    // Changed again: listed once more, once.
    local.change("day:20240314", day("20240314", 2));
    local.change("day:20240314", day("20240314", 3));
    EXPECT_EQ(sorted(local.dirtyIds()), (std::vector<std::string>{"day:20240314", "day:20240315"}));
    // A copy the server changed, stored clean.
    local.put("settings", LocalRecord{json{{"type", "settings"}}, "4-s", false});
    EXPECT_EQ(sorted(local.dirtyIds()), (std::vector<std::string>{"day:20240314", "day:20240315"}));

    // Another database: every copy is to be sent.
    local.put("day:20240315", LocalRecord{local.get("day:20240315")->doc, "1-b", false});
    local.useDatabase("http://127.0.0.1:5984/userdb-otra");
    EXPECT_EQ(sorted(local.dirtyIds()), (std::vector<std::string>{"day:20240314", "day:20240315", "settings"}));
    EXPECT_EQ(log.errors(), 0);
}

TEST(LocalDocumentsDirty, ASaveWithoutAReadableListGetsItFromTheCopies)
{
    struct Case {
        const char* what;
        bool listStored;
        const char* list;  // the stored text when listStored
        int errorLines;
    };
    const Case cases[] = {
        {"a save from before the list", false, "", 0},
        {"a list that is not JSON", true, "[\"day:2024", 1},
        {"a list that is not a list", true, "{\"day:20240315\":true}", 0},
    };
    for (const Case& c : cases) {
        test::CapturingLog log;
        test::MemorySaveFile save;
        LocalDocuments local(save, log);
        local.change("day:20240314", day("20240314", 1));
        local.change("day:20240315", day("20240315", 1));
        local.put("day:20240314", LocalRecord{local.get("day:20240314")->doc, "1-a", false});
        save.deleteKey("sync:dirty");
        if (c.listStored) save.saveString("sync:dirty", fromUtf8(c.list));

        EXPECT_EQ(local.dirtyIds(), (std::vector<std::string>{"day:20240315"})) << c.what;
        EXPECT_EQ(log.errors(), c.errorLines) << c.what;
        // Written again: the next look needs no copy.
        EXPECT_EQ(toUtf8(save.loadString("sync:dirty", {})), R"(["day:20240315"])") << c.what;
        // A change on top of the rebuilt list.
        local.change("day:20240314", day("20240314", 2));
        EXPECT_EQ(sorted(local.dirtyIds()), (std::vector<std::string>{"day:20240314", "day:20240315"})) << c.what;
    }
}
