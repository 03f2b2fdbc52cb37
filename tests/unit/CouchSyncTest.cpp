// The sync's state machine over a fake HTTP client: play never waits (every answer comes
// in a later poll), a failure pauses before the next try, longer after each, and a save
// does not hurry the retry; a success ends the pauses.

#include <algorithm>

#include <gtest/gtest.h>

#include "support/Doubles.h"
#include "sync/CouchSync.h"
#include "sync/LocalDocuments.h"

using namespace hexaletra;

namespace {

// Members are built in the order they are declared, so log, save and http must stay above local,
// and local above sync, which are given them on construction.
struct SyncMachine : ::testing::Test {
    test::CapturingLog log;
    test::MemorySaveFile save;
    test::FakeHttpClient http;
    LocalDocuments local{save, log};
    CouchSync sync{"http://db.test/userdb-ana", "phone", http, local, log};
    bool serverDown = true;
    int finished = 0;

    void SetUp() override
    {
        // Reads serverDown at each request, so a test can bring the server back halfway through.
        http.answer = [this](const HttpRequest& r) {
            HttpResult a;
            if (serverDown) {
                a.status = 503;
                a.error = r.method + " " + r.url + ": HTTP status 503";
                return a;
            }
            a.ok = true;
            a.status = 200;
            // No checkpoint is stored on the server yet. This 404 is a normal answer: the sync
            // goes on and still ends in Idle. A PUT to the same address falls through to the 201
            // below.
            if (r.method == "GET" && r.url.find("/_local/") != std::string::npos) {
                a.ok = false;
                a.status = 404;
                a.body = R"({"error":"not_found"})";
            } else if (r.url.find("/_changes") != std::string::npos) {
                a.body = R"({"results":[],"last_seq":"7-g1"})";
            } else {
                a.status = r.method == "PUT" ? 201 : 200;
                a.body = r.method == "PUT" ? R"({"ok":true,"rev":"0-1"})" : R"({"db_name":"userdb-ana"})";
            }
            return a;
        };
        sync.onFinished = [this](bool, const std::string&) { ++finished; };
    }
    // Polls until nothing is on its way.
    void settle()
    {
        // The limit of 50 polls turns a sync that never ends into a failed check instead of a
        // hang.
        for (int i = 0; i < 50 && sync.state() == CouchSync::State::Running; ++i) http.poll();
    }
};

}  // namespace

TEST_F(SyncMachine, AFailurePausesLongerEachTimeAndASuccessEndsThePauses)
{
    sync.request();
    EXPECT_EQ(sync.state(), CouchSync::State::Running);
    EXPECT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(finished, 0) << "no answer inside request()";
    settle();
    ASSERT_EQ(sync.state(), CouchSync::State::Waiting);
    EXPECT_EQ(sync.secondsToRetry(), 5);

    // A save asks again: the pause holds.
    sync.request();
    EXPECT_EQ(sync.state(), CouchSync::State::Waiting);
    // Still the one request from the first attempt: asking during a pause sends nothing.
    EXPECT_EQ(http.requests.size(), 1u);

    const double pauses[] = {5, 10, 20, 40};
    // Each round waits out one pause, fails again and checks the next, so three rounds cover four
    // values. The two steps add up to the pause exactly: 4.5 and 0.5 seconds for the first.
    for (std::size_t i = 0; i + 1 < std::size(pauses); ++i) {
        sync.step(pauses[i] - 0.5);
        EXPECT_EQ(sync.state(), CouchSync::State::Waiting) << i;
        sync.step(0.5);
        EXPECT_EQ(sync.state(), CouchSync::State::Running) << i;
        settle();
        EXPECT_EQ(sync.secondsToRetry(), pauses[i + 1]) << i;
        // One failure came before the loop, so round 0 ends with the second.
        EXPECT_EQ(sync.failuresInARow(), static_cast<int>(i) + 2);
    }
    EXPECT_EQ(log.countContaining("Sync: opening the database failed: GET http://db.test/userdb-ana: HTTP status 503; "
                                  "local progress kept, next try in "),
              4);

    // The connection is back.
    serverDown = false;
    // Tries at once, although the 40-second pause has only just begun.
    sync.retryNow();
    settle();
    EXPECT_EQ(sync.state(), CouchSync::State::Idle) << sync.lastError();
    EXPECT_EQ(sync.failuresInARow(), 0);
    EXPECT_TRUE(sync.lastError().empty());
    EXPECT_EQ(local.since(), "7-g1") << "a checkpoint in the server's own terms";
    // The checkpoint is the last thing written, under the device name given to the sync.
    EXPECT_EQ(http.requests.back(), "PUT http://db.test/userdb-ana/_local/hexaletra-phone");
}

TEST_F(SyncMachine, AskedWhileOneRunsItRunsOnceMoreAfterIt)
{
    serverDown = false;
    sync.request();
    sync.request();
    sync.request();
    settle();
    EXPECT_EQ(finished, 2) << "the asks made meanwhile come to one more sync";
    EXPECT_EQ(sync.state(), CouchSync::State::Idle);
    // Opening the database is the first request of a sync, so its exact address counts the syncs;
    // longer addresses do not match.
    EXPECT_EQ(std::count(http.requests.begin(), http.requests.end(), "GET http://db.test/userdb-ana"), 2);
}
