// The sync of progress documents against PouchDB Server on loopback, and against a canned
// server of the tests' own for what a real one rarely does: two devices end equal, a
// conflict left by another replicator is merged into one revision, and every failure is
// one clear error line with the local progress untouched.

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Servers.h"
#include "platform/Json.h"
#include "puzzle/ProgressDocuments.h"
#include "services/CurlHttpClient.h"
#include "support/CannedServer.h"
#include "support/DayDocuments.h"
#include "support/Doubles.h"
#include "sync/CouchSync.h"
#include "sync/LocalDocuments.h"

using namespace hexaletra;
using nlohmann::json;

namespace {

// Goes through the program's own conversion, so a document a test stores and one it expects have
// the same shape. The word sets are taken by value and moved on.
json dayJson(const std::string& date, test::Words found, test::Words revealed = {})
{
    return ProgressDocuments::toJson(test::dayDocument(date, std::move(found), std::move(revealed)));
}

// A setting is written as its value and a number that decides merges: in the first test {false,
// 100} beats {true, 50}, whichever device holds it.
json settingsJson(Setting sound, Setting haptik, Setting dark)
{
    return ProgressDocuments::toJson(SettingsDocument{sound, haptik, dark});
}

// One device: its save file, its copies, its HTTP client and its sync.
struct Device {
    Device(const std::string& database, const std::string& name, HttpLimits limits = {})
        : http(&log, limits), sync(database, name, http, local, log)
    {
    }
    // The order of these members matters: http is built from the log, and sync from http, local
    // and log. Each must exist before the ones that take it and is destroyed after them.
    test::CapturingLog log;
    test::MemorySaveFile save;
    LocalDocuments local{save, log};
    CurlHttpClient http;
    CouchSync sync;
    // Gathers ids over all the runs of this device until a test clears it. A set, so an id
    // reported twice counts once.
    std::set<std::string> changed;

    // Runs one sync to its end: true when it ended well.
    bool run(double seconds = 30)
    {
        sync.onChanged = [this](const std::set<std::string>& ids) { changed.insert(ids.begin(), ids.end()); };
        sync.request();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The client is driven from this thread by poll, with a short sleep so that the wait does
        // not spin. The deadline turns a sync that never ends into a failed run instead of a
        // hanging test.
        while (sync.state() == CouchSync::State::Running && std::chrono::steady_clock::now() < deadline) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // False covers both a sync that failed (Waiting) and one still Running at the deadline, so
        // tests of failures check the state as well.
        return sync.state() == CouchSync::State::Idle;
    }
    // A missing document comes back as a null json, so comparing it with a real one fails the
    // expectation instead of dereferencing nothing.
    json doc(const std::string& id)
    {
        const auto r = local.get(id);
        return r ? r->doc : json();
    }
};

// Forwards to a real client, keeps the requests ("POST http://…") and counts the answers delivered.
struct CountingHttp final : HttpClient {
    // Holds only a reference, so the real client must be declared before this one and outlive it.
    explicit CountingHttp(HttpClient& to) : inner(to) {}
    HttpClient& inner;
    int answered = 0;
    std::vector<std::string> asked;
    int count(const std::string& method, const std::string& part) const
    {
        return static_cast<int>(std::count_if(asked.begin(), asked.end(), [&](const std::string& a) {
            return a.rfind(method + " ", 0) == 0 && a.find(part) != std::string::npos;
        }));
    }
    void get(const std::string& url, std::function<void(const HttpResult&)> done) override
    {
        // Sent through request() so that a plain GET is recorded and counted like the rest; images
        // go past both counters.
        request(HttpRequest{"GET", url, "", ""}, std::move(done));
    }
    void request(const HttpRequest& r, std::function<void(const HttpResult&)> done) override
    {
        asked.push_back(r.method + " " + r.url);
        inner.request(r, [this, done = std::move(done)](const HttpResult& result) {
            // Counted before the callback runs, so whatever the callback starts already sees this
            // answer included.
            ++answered;
            done(result);
        });
    }
    void getImage(const std::string& url, std::function<void(const ImageResult&)> done) override
    {
        inner.getImage(url, std::move(done));
    }
    void poll() override { inner.poll(); }
};

// PouchDB Server with one player's database.
struct PouchSync : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so each one starts its own server and none
    // sees another's documents.
    test::PouchServer server;
    std::string db;
    void SetUp() override
    {
        std::string error;
        // FAIL and ASSERT return from SetUp at once, and GoogleTest then skips the test body, so
        // no test runs against a server that did not start.
        if (!server.start(error)) FAIL() << error;
        ASSERT_EQ(test::rawRequest(server.port(), "PUT", "/userdb-ana").status, 201);
        db = server.url() + "/userdb-ana";
    }
    // The default query asks for _conflicts, which the server leaves out of a plain read; without
    // it, a check that there are none would prove nothing. Anything but a 200 gives a null json.
    json serverDoc(const std::string& id, const std::string& query = "?conflicts=true")
    {
        const test::RawResponse r = test::rawRequest(server.port(), "GET", "/userdb-ana/" + percentEncode(id) + query);
        return r.status == 200 ? json::parse(r.body) : json();
    }
};

}  // namespace

// Three runs are needed: the phone sends its own state, the laptop merges that with its own and
// sends the result, and the phone's second run fetches the merge. After the laptop's run alone the
// phone would still lack TORO, CANTERO and the day 20240314.
TEST_F(PouchSync, TwoDevicesThroughOneDatabaseEndEqual)
{
    Device phone(db, "phone"), laptop(db, "laptop");
    phone.local.change("day:20240315", dayJson("20240315", {u"NOTA", u"TREN"}));
    phone.local.change("settings", settingsJson({false, 100}, {true, 0}, {true, 0}));
    laptop.local.change("day:20240315", dayJson("20240315", {u"TORO", u"CANTERO"}, {u"NOTA"}));
    laptop.local.change("day:20240314", dayJson("20240314", {u"NOTA"}));
    laptop.local.change("settings", settingsJson({true, 50}, {true, 0}, {false, 200}));

    ASSERT_TRUE(phone.run()) << phone.sync.lastError();
    ASSERT_TRUE(laptop.run()) << laptop.sync.lastError();
    ASSERT_TRUE(phone.run()) << phone.sync.lastError();

    for (const char* id : {"day:20240315", "day:20240314", "settings"}) {
        EXPECT_EQ(phone.doc(id), laptop.doc(id)) << id;
        EXPECT_FALSE(phone.local.get(id)->dirty) << id;
        EXPECT_FALSE(laptop.local.get(id)->dirty) << id;
        EXPECT_EQ(phone.local.get(id)->rev, laptop.local.get(id)->rev) << id;
        json onServer = serverDoc(id);
        EXPECT_FALSE(onServer.contains("_conflicts")) << id;
        EXPECT_EQ(onServer.value("_rev", ""), phone.local.get(id)->rev) << id;
    }
    const auto day = ProgressDocuments::dayFromJson(phone.doc("day:20240315"));
    ASSERT_TRUE(day);
    // The union of both devices: NOTA and TREN from the phone, TORO and CANTERO from the laptop.
    EXPECT_EQ(day->found, (std::set<std::u16string>{u"CANTERO", u"NOTA", u"TORO", u"TREN"}));
    EXPECT_TRUE(day->revealed.empty()) << "NOTA was typed on the phone";
    const auto settings = ProgressDocuments::settingsFromJson(phone.doc("settings"));
    // Each setting is merged on its own, the higher number winning: sound is the phone's (100 over
    // 50), dark is the laptop's (200 over 0), and the second is the same on both.
    EXPECT_EQ(settings, (SettingsDocument{{false, 100}, {true, 0}, {false, 200}}));
    // Only ids whose local copy was altered by the server's side are reported. The laptop wrote
    // 20240314 itself, so it is missing here, while for the phone that day is new.
    EXPECT_EQ(laptop.changed, (std::set<std::string>{"day:20240315", "settings"}));
    EXPECT_EQ(phone.changed, (std::set<std::string>{"day:20240315", "day:20240314", "settings"}));

    // Nothing new: a sync reads the changes after its checkpoint and writes nothing.
    const json checkpoint = serverDoc("_local/hexaletra-phone", "");
    // Emptied because the set still holds the ids of the earlier runs.
    phone.changed.clear();
    ASSERT_TRUE(phone.run());
    EXPECT_TRUE(phone.changed.empty());
    // Every write of a document gives it a new _rev, so an equal one shows that the checkpoint was
    // not written again.
    EXPECT_EQ(serverDoc("_local/hexaletra-phone", "").value("_rev", ""), checkpoint.value("_rev", ""));
    EXPECT_EQ(phone.local.since(), checkpoint["last_seq"]);
}

TEST_F(PouchSync, AConflictLeftByAnotherReplicatorIsMergedIntoOneRevision)
{
    // Two branches of one day, as a replicator writes them: each its own revision history.
    const json one = dayJson("20240315", {u"NOTA"}), other = dayJson("20240315", {u"TREN"}, {u"TORO"});
    json docs = json::array();
    json a = one, b = other;
    // A _rev is a generation and an id; _revisions gives the same history newest first, without
    // the generations. Start 2 with aaaa and root means 1-root, then 2-aaaa. Both branches share
    // 1-root, so they are two ends of one document's tree and not separate documents.
    a["_rev"] = "2-aaaa";
    a["_revisions"] = {{"start", 2}, {"ids", {"aaaa", "root"}}};
    b["_rev"] = "2-bbbb";
    b["_revisions"] = {{"start", 2}, {"ids", {"bbbb", "root"}}};
    docs.push_back(a);
    docs.push_back(b);
    // With new_edits false the server stores the revisions exactly as given, as in replication. An
    // ordinary write would get a revision of the server's own making, and the second would be
    // refused as a conflict.
    ASSERT_EQ(test::rawRequest(server.port(), "POST", "/userdb-ana/_bulk_docs",
                               json{{"docs", docs}, {"new_edits", false}}.dump())
                  .status,
              201);
    // Makes sure the conflict really exists before the sync; without it the checks below could
    // pass with nothing merged.
    ASSERT_TRUE(serverDoc("day:20240315").contains("_conflicts"));

    Device phone(db, "phone");
    phone.local.change("day:20240315", dayJson("20240315", {u"CANTERO"}));
    ASSERT_TRUE(phone.run()) << phone.sync.lastError();

    const json merged = serverDoc("day:20240315");
    EXPECT_FALSE(merged.contains("_conflicts")) << merged.dump();
    // Both branches end at generation 2, so a merge written on top of the winner is generation 3.
    // The losing branch has to be deleted too, or it would still show up in _conflicts.
    EXPECT_EQ(merged.value("_rev", "").substr(0, 2), "3-") << "one revision on the winner's branch";
    const auto day = ProgressDocuments::dayFromJson(merged);
    ASSERT_TRUE(day);
    // Three sources meet here: CANTERO from the phone, NOTA and TREN from the two branches. TORO
    // stays revealed because nobody found it.
    EXPECT_EQ(day->found, (std::set<std::u16string>{u"CANTERO", u"NOTA", u"TREN"}));
    EXPECT_EQ(day->revealed, (std::set<std::u16string>{u"TORO"}));
    json local = phone.doc("day:20240315");
    json stored = merged;
    // The local record keeps the revision beside the document, the server inside it, so it is
    // taken out before the two are compared.
    stored.erase("_rev");
    EXPECT_EQ(local, stored);
    EXPECT_EQ(phone.local.get("day:20240315")->rev, merged.value("_rev", ""));
    EXPECT_FALSE(phone.local.get("day:20240315")->dirty);
}

TEST_F(PouchSync, ADatabaseDeletedUnderUsIsAClearErrorAndTheLocalCopyWaits)
{
    Device phone(db, "phone");
    phone.local.change("day:20240315", dayJson("20240315", {u"NOTA"}));
    ASSERT_TRUE(phone.run()) << phone.sync.lastError();
    ASSERT_EQ(test::rawRequest(server.port(), "DELETE", "/userdb-ana").status, 200);

    phone.local.change("day:20240315", dayJson("20240315", {u"NOTA", u"TREN"}));
    // A copy of the whole record, taken after the change and before the failing run, so the
    // comparison below covers the document, its revision and its dirty mark together.
    const LocalRecord before = *phone.local.get("day:20240315");
    EXPECT_FALSE(phone.run());
    EXPECT_EQ(phone.sync.state(), CouchSync::State::Waiting);
    EXPECT_EQ(phone.log.countContaining("Sync: there is no database at " + db + " (HTTP 404); local progress kept"), 1);
    EXPECT_EQ(*phone.local.get("day:20240315"), before);

    // Made again (empty): the next sync sends everything once more.
    ASSERT_EQ(test::rawRequest(server.port(), "PUT", "/userdb-ana").status, 201);
    phone.sync.retryNow();
    // The phone has already synced this day with the old database. What it remembers of that must
    // not make it believe the new, empty one has the day.
    ASSERT_TRUE(phone.run()) << phone.sync.lastError();
    const auto day = ProgressDocuments::dayFromJson(serverDoc("day:20240315"));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->found, (std::set<std::u16string>{u"NOTA", u"TREN"}));
}

namespace {

// A database that answers like CouchDB except at `failing` (a part of the path), where
// it answers `bad`.
struct CannedDatabase {
    // Left empty, no path fails. Since it is looked for anywhere in the path, "/userdb-ana" fails
    // every request to the database, and "/_changes" only that step.
    std::string failing;
    test::CannedServer::Answer bad{500, ""};
    // Declared after failing and bad, which its handler reads through this, so both exist before
    // the server does. A test sets them before its device sends a first request.
    test::CannedServer server{[this](const test::CannedServer::Request& r) -> test::CannedServer::Answer {
        // Tested first, so that the failure takes precedence over the good answers below.
        if (!failing.empty() && r.path.find(failing) != std::string::npos) return bad;
        if (r.path == "/userdb-ana") return {200, R"({"db_name":"userdb-ana"})"};
        // The normal answer for a device that has never synced: there is no checkpoint yet.
        if (r.path.find("/_local/") != std::string::npos) return {404, R"({"error":"not_found","reason":"missing"})"};
        // Another device's day, gone by the time it is read.
        if (r.path.find("/_changes") != std::string::npos)
            return {200, R"({"results":[{"id":"day:20240316","changes":[{"rev":"1-y"}]}],"last_seq":1})"};
        // The changes above name a day the phone does not hold, so the sync has to read documents,
        // and the cases that break this step are reached. A key that cannot be found still gets a
        // row, with an error in it; that is why an answer without the row counts as broken.
        if (r.path.find("/_all_docs") != std::string::npos)
            return {200, R"({"rows":[{"key":"day:20240316","error":"not_found"}]})"};
        if (r.path.find("/_bulk_docs") != std::string::npos) return {201, R"([{"id":"day:20240315","rev":"1-x"}])"};
        return {404, R"({"error":"not_found"})"};
    }};
};

}  // namespace

TEST(SyncFailures, EachIsOneClearErrorLineAndTheLocalProgressIsUntouched)
{
    struct Case {
        const char* what;
        const char* failing;
        test::CannedServer::Answer bad;
        // A part of the text is enough, since the full line also holds the port, which differs
        // from run to run.
        const char* line;  // what the error line says
    };
    const Case cases[] = {
        {"a server error", "/_changes", {500, R"({"error":"internal"})"}, "reading the changes failed: GET http://127.0.0.1:"},
        {"a garbage body", "/_changes", {200, "<html>no</html>"}, "the answer to reading the changes is not what a CouchDB database sends"},
        {"an answer of the wrong shape", "/_changes", {200, R"({"rows":[]})"}, "has no results or no last_seq"},
        {"a slow answer", "/_changes", {200, R"({"results":[],"last_seq":0})", "application/json", 3000},
         "reading the changes failed: GET http://127.0.0.1:"},
        {"a dropped connection", "/_bulk_docs", {200, "", "application/json", 0, true}, "sending this device's changes failed: POST http://127.0.0.1:"},
        {"a wrong password", "/userdb-ana", {401, R"({"error":"unauthorized","reason":"Name or password is incorrect."})"},
         "refused the name or password (HTTP 401)"},
        {"a database deleted", "/userdb-ana", {404, R"({"error":"not_found","reason":"Database does not exist."})"},
         "there is no database at"},
        {"a garbage read of documents", "/_all_docs", {200, "[1,2"},
         "the answer to reading the server's documents is not what a CouchDB database sends"},
        {"a read that leaves a document out", "/_all_docs", {200, R"({"rows":[]})"},
         "the answer to reading the server's documents has no row for day:20240316"},
        {"a write refused", "/_bulk_docs", {201, R"([{"id":"day:20240315","error":"forbidden","reason":"no"}])"},
         "the server refused day:20240315 (no)"},
    };
    for (const Case& c : cases) {
        // A new server and a new device for each case, so no checkpoint, log line or waiting time
        // carries over from the one before.
        CannedDatabase canned;
        canned.failing = c.failing;
        canned.bad = c.bad;
        HttpLimits limits;
        // Well under the 3000 of the slow answer, so that case ends in a timeout; the other cases
        // answer without a delay.
        limits.totalTimeoutMs = 1000;
        const std::string url = canned.server.url("userdb-ana");
        Device phone(url, "phone", limits);
        // Gives the client a password so that the check below, that it never reaches the log, has
        // something to look for.
        ASSERT_TRUE(phone.http.setCredentials(url, "ana", "s3cret-pw"));
        phone.local.change("day:20240315", dayJson("20240315", {u"NOTA"}));
        phone.local.change("settings", settingsJson({false, 10}, {true, 0}, {true, 0}));
        const LocalRecord day = *phone.local.get("day:20240315"), settings = *phone.local.get("settings");

        EXPECT_FALSE(phone.run()) << c.what;
        EXPECT_EQ(phone.sync.state(), CouchSync::State::Waiting) << c.what;
        // An ASSERT, because the line found next is dereferenced: with no such line the iterator
        // would be the end of the list.
        ASSERT_EQ(phone.log.countContaining("Sync: "), 1) << c.what;
        const auto line = std::find_if(phone.log.lines.begin(), phone.log.lines.end(),
                                       [](const auto& l) { return l.text.rfind("Sync: ", 0) == 0; });
        EXPECT_TRUE(line->error) << c.what;
        EXPECT_NE(line->text.find(c.line), std::string::npos) << c.what << ": " << line->text;
        EXPECT_NE(line->text.find("local progress kept, next try in 5 s"), std::string::npos) << line->text;
        EXPECT_EQ(phone.log.countContaining("s3cret"), 0) << c.what;
        EXPECT_EQ(*phone.local.get("day:20240315"), day) << c.what << ": the local copies are as they were";
        EXPECT_EQ(*phone.local.get("settings"), settings) << c.what;
        // The place in the changes must not move on a failure, even a late one. When the send
        // fails, the changes up to 1 have already been read, but keeping that number would let the
        // next sync skip them.
        EXPECT_TRUE(phone.local.since().is_null()) << c.what;
        // The six characters dropped are "Sync: ", so lastError() is the logged line without its
        // prefix and its note about the next try.
        EXPECT_EQ(phone.sync.lastError() + "; local progress kept, next try in 5 s", line->text.substr(6)) << c.what;
    }
}

TEST_F(PouchSync, ASyncCutOffAtAnyAnswerIsFinishedByTheNext)
{
    // The other device's days are on the server.
    Device laptop(db, "laptop");
    laptop.local.change("day:20240314", dayJson("20240314", {u"TORO"}));
    laptop.local.change("day:20240315", dayJson("20240315", {u"TREN"}));
    ASSERT_TRUE(laptop.run());

    // The phone is cut off after each number of answers in turn; its next sync, on the same
    // save file, always ends with the union on both sides.
    bool wasCut = true;
    int cuts = 0;
    for (int answers = 1; wasCut; ++answers, ++cuts) {
        // A bound on the rounds, in case the sync never manages to finish before its cut.
        ASSERT_LT(answers, 40);
        test::CapturingLog log;
        test::MemorySaveFile save;
        LocalDocuments local(save, log);
        local.change("day:20240315", dayJson("20240315", {u"NOTA"}));
        // The number grows with each round, so the phone's setting is newer than the one an
        // earlier round left on the server, and every round has something to send.
        local.change("settings", settingsJson({false, static_cast<std::int64_t>(answers)}, {true, 0}, {true, 0}));
        {
            CurlHttpClient curl(&log);
            CountingHttp http(curl);
            // A name for each round gives it a checkpoint of its own; under a shared name, a later
            // round would begin where an earlier one had stopped.
            CouchSync cut(db, "phone" + std::to_string(answers), http, local, log);
            cut.request();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Stops at the wanted number of answers, or earlier if the sync ends by itself. The
            // count is looked at between polls, so a callback is never interrupted halfway.
            while (http.answered < answers && cut.state() == CouchSync::State::Running &&
                   std::chrono::steady_clock::now() < deadline) {
                http.poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            wasCut = cut.state() == CouchSync::State::Running;  // else every cut point is done
        }  // the process ends here, mid-sync
        CurlHttpClient http(&log);
        // The same name and the same local documents as the sync that was cut, so it starts from
        // whatever that one had already recorded, here or on the server.
        CouchSync next(db, "phone" + std::to_string(answers), http, local, log);
        next.request();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (next.state() == CouchSync::State::Running && std::chrono::steady_clock::now() < deadline) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(next.state(), CouchSync::State::Idle) << answers << ": " << next.lastError();
        const auto day = ProgressDocuments::dayFromJson(local.get("day:20240315")->doc);
        ASSERT_TRUE(day) << answers;
        // NOTA is the phone's own word and TREN came from the laptop, so neither side's was lost
        // at the cut.
        EXPECT_EQ(day->found, (std::set<std::u16string>{u"NOTA", u"TREN"})) << answers;
        EXPECT_TRUE(local.get("day:20240314")) << answers;
        const auto onServer = ProgressDocuments::dayFromJson(serverDoc("day:20240315"));
        ASSERT_TRUE(onServer) << answers;
        EXPECT_TRUE(onServer->found.contains(u"NOTA")) << answers;
        EXPECT_FALSE(local.get("day:20240315")->dirty) << answers;
    }
    // The round that was not cut is counted too, so this ends as the number of answers at which a
    // sync first ran to its end.
    EXPECT_GE(cuts, 6) << "the database, checkpoint, changes, the two days in one read, the send and the checkpoint";
}

TEST_F(PouchSync, ANewDeviceReadsTheServersDocumentsAPageAtATime)
{
    // 250 days of the laptop's on the server, one of them deleted there since.
    Device laptop(db, "laptop");
    std::vector<std::string> dates;
    // Stopping each month at day 28 avoids month lengths. Nine months give 252 dates, and the size
    // check stops at 250, with 20240926 as the last.
    for (int month = 1; month <= 9; ++month)
        for (int day = 1; day <= 28 && dates.size() < 250; ++day)
            dates.push_back("2024" + std::string(month < 10 ? "0" : "") + std::to_string(month) +
                            (day < 10 ? "0" : "") + std::to_string(day));
    for (const std::string& date : dates) laptop.local.change("day:" + date, dayJson(date, {u"NOTA", u"TREN"}));
    ASSERT_TRUE(laptop.run()) << laptop.sync.lastError();
    const std::string gone = "day:" + dates.front();
    // A delete must name the current revision, which the laptop knows from its sync just now;
    // without it the server answers with a conflict.
    ASSERT_EQ(test::rawRequest(server.port(), "DELETE",
                               "/userdb-ana/" + percentEncode(gone) + "?rev=" + laptop.local.get(gone)->rev)
                  .status,
              200);

    test::CapturingLog log;
    test::MemorySaveFile save;
    LocalDocuments local(save, log);
    CurlHttpClient curl(&log);
    CountingHttp http(curl);
    CouchSync phone(db, "phone", http, local, log);
    phone.request();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (phone.state() == CouchSync::State::Running && std::chrono::steady_clock::now() < deadline) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(phone.state(), CouchSync::State::Idle) << phone.lastError();
    // Two full pages of 100 and one with the rest make three reads, whether or not the deleted day
    // is among the ids asked for.
    EXPECT_EQ(http.count("POST", "/_all_docs?include_docs=true&conflicts=true"), 3) << "250 documents, 100 a read";
    // The colon of an id is percent-encoded in a path, so this is how a read of a single day would
    // look.
    EXPECT_EQ(http.count("GET", "/day%3A"), 0) << "no document read on its own";
    EXPECT_EQ(local.ids().size(), dates.size() - 1);
    EXPECT_FALSE(local.get(gone)) << "a document deleted on the server is not taken in";
    // Starts at 1 because the first date is the one deleted on the server.
    for (std::size_t i = 1; i < dates.size(); ++i) {
        const std::string id = "day:" + dates[i];
        const auto mine = local.get(id), theirs = laptop.local.get(id);
        ASSERT_TRUE(mine) << id;
        EXPECT_EQ(mine->doc, theirs->doc) << id;
        EXPECT_EQ(mine->rev, theirs->rev) << id;
        EXPECT_FALSE(mine->dirty) << id;
    }

    // The laptop still has the deleted day: its copy goes up again.
    ASSERT_TRUE(laptop.run()) << laptop.sync.lastError();
    EXPECT_EQ(
        laptop.log.countContaining("Sync: " + gone + " is gone from the server; this device's copy is sent again"), 1);
    const auto back = ProgressDocuments::dayFromJson(serverDoc(gone));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->found, (std::set<std::u16string>{u"NOTA", u"TREN"}));
}
