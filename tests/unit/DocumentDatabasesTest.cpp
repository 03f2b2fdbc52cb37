// The content-file and CouchDB document databases, the choice between them, and the
// sample content's data contract.

#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "puzzle/Strings.h"
#include "services/ContentFileDatabase.h"
#include "services/CouchDatabase.h"
#include "services/CurlHttpClient.h"
#include "services/MakeDocumentDatabase.h"
#include "records/DayData.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

const std::string kSample = std::string(HEXALETRA_SOURCE_DIR) + "/content/sample.json";

DocumentAnswer fetchNow(DocumentDatabase& db, const std::string& collection, const std::string& id)
{
    DocumentAnswer got;
    bool answered = false;
    db.fetch(collection, id, [&](const DocumentAnswer& a) {
        got = a;
        answered = true;
    });
    EXPECT_FALSE(answered) << "answers come from poll(), never inside fetch()";
    db.poll();
    EXPECT_TRUE(answered);
    return got;
}

// The answer of a CouchDB database to a fetch of DAYS:20220401 that the server answers with `page`.
DocumentAnswer couchAnswer(const HttpResult& page, test::CapturingLog& log)
{
    test::FakeHttpClient http;
    CouchDatabase db("http://127.0.0.1:5984/hexaletra/", http, log);
    http.pages["http://127.0.0.1:5984/hexaletra/DAYS:20220401"] = page;
    bool answered = false;
    DocumentAnswer got;
    db.fetch("DAYS", "20220401", [&](const DocumentAnswer& a) {
        got = a;
        answered = true;
    });
    http.poll();
    db.poll();
    EXPECT_TRUE(answered);
    return got;
}

}  // namespace

TEST(ContentFileDatabase, AnswersFromTheSampleContent)
{
    test::CapturingLog log;
    ContentFileDatabase db(kSample, log);
    ASSERT_TRUE(db.usable()) << db.error();
    EXPECT_EQ(log.errors(), 0);

    const DocumentAnswer day = fetchNow(db, "DAYS", "20220401");
    ASSERT_TRUE(day.exists());
    EXPECT_EQ(day.fields["MAINWORD"], "acierto");
    EXPECT_EQ(day.fields["DAY_ID"], "20220401");
    EXPECT_FALSE(day.fields.contains("_id"));
    EXPECT_FALSE(day.fields.contains("_rev"));

    const DocumentAnswer config = fetchNow(db, "CONFIG", "DATA");
    ASSERT_TRUE(config.exists());
    EXPECT_EQ(config.fields["ADSTIME"], 185);

    EXPECT_EQ(fetchNow(db, "DAYS", "20230229").status, DocumentAnswer::Status::Missing);
    EXPECT_EQ(fetchNow(db, "CONFIG", "20220401").status, DocumentAnswer::Status::Missing);
    EXPECT_EQ(log.errors(), 0);
}

TEST(ContentFileDatabase, UnusableFileLogsOnceAndEveryFetchFails)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "not valid JSON"},
        {"{\"docs\":[{\"_id\":\"DAYS:1\"", "not valid JSON"},
        {"\xff\xfe garbage", "not valid JSON"},
        {"[]", "no \"docs\" list"},
        {"{}", "no \"docs\" list"},
        {"{\"docs\":{\"_id\":\"DAYS:1\"}}", "no \"docs\" list"},
        {"\"docs\"", "no \"docs\" list"},
    };
    for (auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        test::CapturingLog log;
        ContentFileDatabase db = ContentFileDatabase::fromText(text, "broken.json", log);
        EXPECT_FALSE(db.usable());
        ASSERT_EQ(log.errors(), 1);
        EXPECT_NE(log.lines[0].text.find(why), std::string::npos) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find("broken.json"), std::string::npos);
        for (int i = 0; i < 2; ++i) {
            const DocumentAnswer a = fetchNow(db, "DAYS", "1");
            EXPECT_TRUE(a.failed());
            EXPECT_EQ(a.error, log.lines[0].text);
        }
        EXPECT_EQ(log.errors(), 1) << "one line for the file, not one per fetch";
    }

    test::CapturingLog log;
    ContentFileDatabase missing("/nonexistent/hexaletra.json", log);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(fetchNow(missing, "CONFIG", "DATA").failed());
}

TEST(ContentFileDatabase, EntriesWithoutAnIdAreSkippedWithOneLine)
{
    test::CapturingLog log;
    ContentFileDatabase db = ContentFileDatabase::fromText(
        R"({"docs":[1, "x", {"MAINWORD":"a"}, {"_id":5},
                     {"_id":"DAYS:1","_rev":"1-abc","MAINWORD":"first"},
                     {"_id":"DAYS:1","MAINWORD":"second"},
                     {"_id":"DAYS:2","_deleted":true}]})",
        "mixed.json", log);
    EXPECT_TRUE(db.usable());
    ASSERT_EQ(log.errors(), 1);
    EXPECT_NE(log.lines[0].text.find("4 entries"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("1 repeated"), std::string::npos) << log.lines[0].text;
    const DocumentAnswer one = fetchNow(db, "DAYS", "1");
    ASSERT_TRUE(one.exists());
    EXPECT_EQ(one.fields, (nlohmann::json{{"MAINWORD", "first"}}));
    EXPECT_EQ(fetchNow(db, "DAYS", "2").status, DocumentAnswer::Status::Missing);
}

// The data contract of a day: seven distinct letters that folding leaves alone, the
// centre letter once, every word spelled with them and holding the centre letter, no
// empty or repeated entry; yesterday's fields match the day before when it is present.
TEST(SampleContent, EveryDayKeepsTheDataContract)
{
    test::CapturingLog log;
    ContentFileDatabase db(kSample, log);
    std::ifstream in(kSample);
    const auto file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object());
    test::SimpleTextCase upper;
    std::map<std::string, DayData> days;
    for (const auto& doc : file["docs"]) {
        const std::string id = doc["_id"];
        if (id.rfind("DAYS:", 0) == 0) days[id.substr(5)] = DayData::fromDocument(doc, &log);
    }
    EXPECT_EQ(log.errors(), 0);
    ASSERT_GE(days.size(), 8u);
    for (auto& [key, d] : days) {
        SCOPED_TRACE(key);
        EXPECT_EQ(toUtf8(d.DAY_ID), key);
        const std::u16string main = upper.toUpper(d.MAINWORD);
        const std::u16string centre = upper.toUpper(d.MAINLETTER);
        ASSERT_EQ(main.size(), 7u);
        ASSERT_EQ(centre.size(), 1u);
        EXPECT_EQ(Strings::RemoveDiacritics(main), main);
        const std::set<char16_t> letters(main.begin(), main.end());
        EXPECT_EQ(letters.size(), 7u);
        EXPECT_EQ(letters.count(centre[0]), 1u);
        auto checkList = [&](const std::u16string& list, const std::u16string& mainWord, char16_t centreLetter) {
            const std::set<char16_t> allowed(mainWord.begin(), mainWord.end());
            std::set<std::u16string> seen;
            for (const std::u16string& entry : split(upper.toUpper(removeAll(list, u' ')), u',')) {
                SCOPED_TRACE(toUtf8(entry));
                EXPECT_FALSE(entry.empty());
                EXPECT_TRUE(seen.insert(entry).second) << "repeated";
                EXPECT_NE(entry, mainWord);
                const std::u16string folded = Strings::RemoveDiacritics(entry);
                EXPECT_NE(folded.find(centreLetter), std::u16string::npos);
                for (char16_t c : folded) EXPECT_EQ(allowed.count(c), 1u) << toUtf8(std::u16string(1, c));
            }
        };
        checkList(d.DICCIO, main, centre[0]);
        const std::u16string yMain = upper.toUpper(d.YESTERDAYMAIN);
        ASSERT_EQ(d.YLETTER.size(), 1u);
        checkList(d.YESTERDAY, yMain, upper.toUpper(d.YLETTER)[0]);

        // The day before in the cycle, when the sample holds it.
        const int month = std::stoi(key.substr(4, 2)), dayOfMonth = std::stoi(key.substr(6, 2));
        int year = std::stoi(key.substr(0, 4)), m = month, dd = dayOfMonth - 1;
        if (dd == 0) {
            static const int lengths[] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30};
            m = month == 1 ? 12 : month - 1;
            dd = lengths[month - 1];
            if (month == 1) --year;
        }
        char before[9];
        std::snprintf(before, sizeof before, "%04d%02d%02d", year, m, dd);
        if (auto it = days.find(before); it != days.end()) {
            EXPECT_EQ(d.YESTERDAY, it->second.DICCIO);
            EXPECT_EQ(d.YESTERDAYMAIN, it->second.MAINWORD);
            EXPECT_EQ(d.YLETTER, it->second.MAINLETTER);
        }
    }
    EXPECT_TRUE(days.count("20220401")) << "the fallback day";
    EXPECT_FALSE(days.count("20230229"));
}

TEST(CouchDatabase, StatusDecidesTheAnswer)
{
    struct Case {
        HttpResult http;
        DocumentAnswer::Status status;
        int errorLines;
    };
    const Case cases[] = {
        {{true, "", 200, R"({"_id":"DAYS:20220401","_rev":"3-x","MAINWORD":"acierto"})"},
         DocumentAnswer::Status::Present, 0},
        {{false, "GET u: HTTP status 404", 404, R"({"error":"not_found","reason":"missing"})"},
         DocumentAnswer::Status::Missing, 0},
        {{false, "GET u: HTTP status 500", 500, "oops"}, DocumentAnswer::Status::Failed, 0},
        {{false, "GET u: HTTP status 401", 401, R"({"error":"unauthorized"})"}, DocumentAnswer::Status::Failed, 0},
        {{false, "GET u: Couldn't connect to server", 0, ""}, DocumentAnswer::Status::Failed, 0},
        {{true, "", 200, "<html>proxy page</html>"}, DocumentAnswer::Status::Failed, 1},
        {{true, "", 200, R"(["MAINWORD"])"}, DocumentAnswer::Status::Failed, 1},
        {{true, "", 200, "\"text\""}, DocumentAnswer::Status::Failed, 1},
        {{true, "", 200, ""}, DocumentAnswer::Status::Failed, 1},
        {{true, "", 200, R"({"MAINWORD":"acie)"}, DocumentAnswer::Status::Failed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.http.body);
        test::CapturingLog log;
        const DocumentAnswer got = couchAnswer(c.http, log);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(log.errors(), c.errorLines);
        if (c.status == DocumentAnswer::Status::Present) {
            EXPECT_EQ(got.fields, (nlohmann::json{{"MAINWORD", "acierto"}}));
        }
        if (c.status == DocumentAnswer::Status::Failed) {
            EXPECT_FALSE(got.error.empty());
        }
        if (!c.http.ok && c.http.status != 404) {
            EXPECT_EQ(got.error, c.http.error);
        }
    }
}

// busy() tells the frame loop that an answer is still to come: from the fetch until the
// poll that delivers it, whatever the answer is.
TEST(DocumentDatabases, BusyFromTheFetchUntilTheAnswerIsDelivered)
{
    test::CapturingLog log;
    ContentFileDatabase file(kSample, log);
    ASSERT_TRUE(file.usable()) << file.error();
    for (const char* id : {"20220401", "20230229"}) {  // present, missing
        SCOPED_TRACE(id);
        EXPECT_FALSE(file.busy());
        file.fetch("DAYS", id, [](const DocumentAnswer&) {});
        EXPECT_TRUE(file.busy());
        file.poll();
        EXPECT_FALSE(file.busy());
    }

    test::FakeHttpClient http;
    CouchDatabase couch("http://127.0.0.1:5984/hexaletra", http, log);
    http.pages["http://127.0.0.1:5984/hexaletra/DAYS:20220401"] = HttpResult{true, "", 200, R"({"MAINWORD":"acierto"})"};
    for (const char* id : {"20220401", "20230229"}) {  // answered 200; unknown to the server: failed
        SCOPED_TRACE(id);
        int answers = 0;
        EXPECT_FALSE(couch.busy());
        couch.fetch("DAYS", id, [&](const DocumentAnswer&) { ++answers; });
        EXPECT_TRUE(couch.busy()) << "the GET is on its way";
        http.poll();
        EXPECT_TRUE(couch.busy()) << "the answer waits for the database's poll";
        couch.poll();
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(couch.busy());
    }
}

TEST(CouchDatabase, EncodesTheIdAndSurvivesItsOwnEnd)
{
    test::CapturingLog log;
    test::FakeHttpClient http;
    {
        CouchDatabase db("https://db.example/hexaletra", http, log);
        EXPECT_EQ(db.documentUrl("DAYS", "20220401"), "https://db.example/hexaletra/DAYS:20220401");
        EXPECT_EQ(db.documentUrl("DAYS", "a b/../ñ?x#y"),
                  "https://db.example/hexaletra/DAYS:a%20b%2F..%2F%C3%B1%3Fx%23y");
        db.fetch("CONFIG", "DATA", [](const DocumentAnswer&) { ADD_FAILURE() << "answered after its end"; });
    }
    http.poll();  // the answer arrives after the database is gone
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0], "https://db.example/hexaletra/CONFIG:DATA");
}

TEST(DatabaseSetting, PathOrAddress)
{
    const std::pair<std::string, std::string> logged[] = {
        {"http://user:secret@db.example:5984/hexaletra", "http://db.example:5984/hexaletra"},
        {"https://me@db.example/x?y=@", "https://db.example/x?y=@"},
        {"https://db.example/a@b", "https://db.example/a@b"},
        {"file:///usr/share/hexaletra/site/x", "file:///usr/share/hexaletra/site/x"},
        {"not a url", "not a url"},
    };
    for (auto& [url, expected] : logged) EXPECT_EQ(urlForLog(url), expected);

    EXPECT_TRUE(isDatabaseUrl("http://127.0.0.1:5984/hexaletra"));
    EXPECT_TRUE(isDatabaseUrl("HTTPS://db.example/hexaletra"));
    EXPECT_FALSE(isDatabaseUrl("/usr/share/hexaletra/hexaletra.json"));
    EXPECT_FALSE(isDatabaseUrl("content/http.json"));

    test::CapturingLog log;
    CurlHttpClient http(&log);
    auto file = makeDocumentDatabase(kSample, http, log);
    EXPECT_NE(dynamic_cast<ContentFileDatabase*>(file.get()), nullptr);
    auto couch = makeDocumentDatabase("http://reader:s3cr3t-pw@127.0.0.1:1/hexaletra", http, log,
                                      DatabaseCredentials{"reader", "an0ther-pw"});
    EXPECT_NE(dynamic_cast<CouchDatabase*>(couch.get()), nullptr);
    EXPECT_EQ(log.countContaining("unencrypted"), 1) << "credentials over plain http are warned about";
    EXPECT_EQ(log.countContaining("s3cr3t-pw"), 0);
    EXPECT_EQ(log.countContaining("an0ther-pw"), 0);
}

// The bundled year answers every key the loading sequence can ask for.
TEST(ContentFileDatabase, BundledYearHoldsTheWholeCycle)
{
    test::CapturingLog log;
    ContentFileDatabase db(std::string(HEXALETRA_SOURCE_DIR) + "/content/hexaletra.json", log);
    ASSERT_TRUE(db.usable()) << db.error();
    EXPECT_EQ(log.errors(), 0);
    EXPECT_TRUE(fetchNow(db, "CONFIG", "DATA").exists());
    test::FakeCalendar days;
    int present = 0;
    for (DateTime d{2022, 4, 1}; !(d.year == 2023 && d.month == 4); d = days.addDays(d, 1)) {
        const std::string key = toUtf8(days.format(d, u"yyyyMMdd", "es-ES"));
        const DocumentAnswer a = fetchNow(db, "DAYS", key);
        EXPECT_TRUE(a.exists()) << key;
        present += a.exists();
    }
    EXPECT_EQ(present, 365);
    EXPECT_TRUE(fetchNow(db, "DAYS", "20230229").exists()) << "29 February's own day";
}

namespace {

// `levels` arrays inside each other.
std::string nested(std::size_t levels)
{
    return std::string(levels, '[') + std::string(levels, ']');
}

}  // namespace

// A value nested far deeper than any document needs is refused where it comes in, with
// one error line; a copy or a walk of it would otherwise overflow the stack.
TEST(DocumentNesting, DeepValuesAreRefusedByBothDatabases)
{
    // The depth of the whole text: a file wraps its documents in two levels ({"docs":[...]}).
    const struct {
        std::size_t depth;
        bool refused;
    } cases[] = {{64, false}, {65, true}, {100000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        const auto document = [](std::size_t levels) {
            return R"({"_id":"DAYS:20220401","MAINWORD":"acierto","EXTRA":)" + nested(levels) + "}";
        };
        const std::string day = document(c.depth - 3);

        test::CapturingLog fileLog;
        ContentFileDatabase file = ContentFileDatabase::fromText("{\"docs\":[" + day + "]}", "deep.json", fileLog);
        EXPECT_EQ(file.usable(), !c.refused);
        const DocumentAnswer fromFile = fetchNow(file, "DAYS", "20220401");
        EXPECT_EQ(fromFile.status, c.refused ? DocumentAnswer::Status::Failed : DocumentAnswer::Status::Present);
        if (c.refused) {
            ASSERT_EQ(fileLog.errors(), 1);
            EXPECT_NE(fileLog.lines[0].text.find("nested deeper than 64 levels"), std::string::npos)
                << fileLog.lines[0].text;
        }

        test::CapturingLog couchLog;
        const DocumentAnswer fromServer = couchAnswer(HttpResult{true, "", 200, document(c.depth - 1)}, couchLog);
        EXPECT_EQ(fromServer.status, c.refused ? DocumentAnswer::Status::Failed : DocumentAnswer::Status::Present);
        if (c.refused) {
            ASSERT_EQ(couchLog.errors(), 1);
            EXPECT_NE(fromServer.error.find("nested deeper than 64 levels"), std::string::npos) << fromServer.error;
        }
    }
}
