// hexaletra-content publish against PouchDB Server on loopback, and against a small
// server of our own for refusals, garbage answers and credentials.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "content/Commands.h"
#include "content/CouchClient.h"
#include "Servers.h"
#include "support/CannedServer.h"

using namespace hexaletra;
using hexaletra::test::CannedServer;
using hexaletra::test::loopbackSocket;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

const std::string bundled = HEXALETRA_SOURCE_DIR "/content/hexaletra.json";

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ToolRun {
    int code;
    std::string out, err;
};

ToolRun publishFile(const std::string& file, const std::string& url, const std::string& user = "",
                const std::string& password = "")
{
    std::ostringstream out, err;
    const int code = runPublish(file, url, user, password, out, err);
    return {code, out.str(), err.str()};
}

class TempDir {
public:
    TempDir()
    {
        char tmpl[] = "/tmp/hexaletra-publish-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string path;
};

// PouchDB Server, in memory, on a free loopback port (the integration tests' own server).
class PouchDbServer {
public:
    PouchDbServer() { server_.start(error); }
    std::string url(const std::string& db) const { return server_.url() + "/" + db; }
    std::string error;

private:
    test::PouchServer server_;
};

// The documents of a database, without their revisions, by id.
std::map<std::string, json> readBack(const std::string& url)
{
    std::string e;
    auto db = CouchClient::open(url, "", "", e);
    const HttpAnswer a = db->get("/_all_docs?include_docs=true");
    std::map<std::string, json> out;
    const json body = json::parse(a.body);
    for (const json& row : body["rows"]) {
        json doc = row["doc"];
        doc.erase("_rev");
        out[row["id"].get<std::string>()] = doc;
    }
    return out;
}

std::map<std::string, json> fileDocs(const std::string& path)
{
    std::map<std::string, json> out;
    const json content = json::parse(readAll(path));
    for (const json& d : content["docs"]) out[d["_id"].get<std::string>()] = d;
    return out;
}

}  // namespace

class PublishToPouchDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.error.empty()) FAIL() << server.error;
    }
    PouchDbServer server;
    TempDir work;
};

TEST_F(PublishToPouchDb, SecondRunChangesNothingAndOneEditedDayIsOneUpdate)
{
    const std::string db = server.url("hexaletra");
    ToolRun first = publishFile(bundled, db);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("created the database " + db), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("created 367, updated 0, unchanged 0"), std::string::npos) << first.out;

    ToolRun second = publishFile(bundled, db + "/");
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("created 0, updated 0, unchanged 367"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("created the database"), std::string::npos) << second.out;

    // One day with another history line.
    json content = json::parse(readAll(bundled));
    content["docs"][10]["HISTORY"] = "Otra línea.";
    const std::string edited = work.path + "/edited.json";
    std::ofstream(edited) << content.dump();
    ToolRun third = publishFile(edited, db);
    ASSERT_EQ(third.code, 0) << third.err;
    EXPECT_NE(third.out.find("created 0, updated 1, unchanged 366"), std::string::npos) << third.out;

    EXPECT_EQ(readBack(db), fileDocs(edited));
}

TEST_F(PublishToPouchDb, DeletedDocumentIsWrittenAgain)
{
    const std::string db = server.url("year");
    ASSERT_EQ(publishFile(bundled, db).code, 0);
    std::string e;
    auto client = CouchClient::open(db, "", "", e);
    const json row = json::parse(client->get("/_all_docs?keys=%5B%22DAYS%3A20220405%22%5D").body)["rows"][0];
    const json tombstone = {{"docs", {{{"_id", "DAYS:20220405"}, {"_rev", row["value"]["rev"]}, {"_deleted", true}}}}};
    ASSERT_EQ(client->post("/_bulk_docs", tombstone.dump()).status, 201);
    ASSERT_EQ(readBack(db).count("DAYS:20220405"), 0u);

    ToolRun again = publishFile(bundled, db);
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_NE(again.out.find("created 1, updated 0, unchanged 366"), std::string::npos) << again.out;
    EXPECT_EQ(readBack(db), fileDocs(bundled));
}

namespace {

bool startsWith(const std::string& s, const std::string& p)
{
    return s.rfind(p, 0) == 0;
}

// A database that exists and holds nothing; `bulk` answers the upload.
CannedServer::Handler emptyDatabase(std::function<CannedServer::Answer(const CannedServer::Request&)> bulk)
{
    return [bulk](const CannedServer::Request& r) -> CannedServer::Answer {
        if (r.method == "GET") return {200, "{\"db_name\":\"x\"}"};
        if (startsWith(r.path, "/x/_all_docs")) return {200, "{\"rows\":[]}"};
        if (startsWith(r.path, "/x/_bulk_docs")) return bulk(r);
        return {404, "{}"};
    };
}

// Every document of an upload accepted.
CannedServer::Answer acceptAll(const CannedServer::Request& r)
{
    json results = json::array();
    const json upload = json::parse(r.body);
    for (const json& d : upload["docs"]) results.push_back({{"ok", true}, {"id", d["_id"]}, {"rev", "1-a"}});
    return {201, results.dump()};
}

}  // namespace

TEST(PublishAnswers, GarbageAndRefusalsFailWithAMessage)
{
    const struct {
        const char* name;
        CannedServer::Handler handler;
        const char* message;
    } cases[] = {
        {"database unreachable with 500", [](const CannedServer::Request&) -> CannedServer::Answer { return {500, "{}"}; },
         "cannot reach the database"},
        {"row list that is not JSON",
         [](const CannedServer::Request& r) -> CannedServer::Answer {
             if (r.method == "GET") return {200, "{}"};
             return {200, "<html>garbage"};
         },
         "answered _all_docs with something that is not a row list"},
        {"rows of the wrong shape",
         [](const CannedServer::Request& r) -> CannedServer::Answer {
             if (r.method == "GET") return {200, "{}"};
             if (startsWith(r.path, "/x/_all_docs")) return {200, "{\"rows\":[1,{\"id\":5},{\"value\":null}]}"};
             return acceptAll(r);
         },
         nullptr},  // rows it cannot read count as absent documents: all are created
        {"upload refused as a whole",
         emptyDatabase([](const CannedServer::Request&) -> CannedServer::Answer {
             return {500, "{\"error\":\"boom\",\"reason\":\"disk full\"}"};
         }),
         "the database refused the upload: HTTP 500: disk full"},
        {"upload answer that is not a list",
         emptyDatabase([](const CannedServer::Request&) -> CannedServer::Answer { return {201, "{\"ok\":true}"}; }),
         "answered _bulk_docs with something that is not a result list"},
        {"one document refused",
         emptyDatabase([](const CannedServer::Request& r) -> CannedServer::Answer {
             CannedServer::Answer a = acceptAll(r);
             json results = json::parse(a.body);
             if (results[0]["id"] == "DAYS:20220401")
                 results[0] = {{"id", "DAYS:20220401"}, {"error", "conflict"}, {"reason", "Document update conflict."}};
             return {201, results.dump()};
         }),
         "refused DAYS:20220401: conflict: Document update conflict."},
        {"a stored document nested 100,000 levels deep",
         [](const CannedServer::Request& r) -> CannedServer::Answer {
             if (r.method == "GET") return {200, "{}"};
             if (startsWith(r.path, "/x/_all_docs"))
                 return {200, R"({"rows":[{"id":"DAYS:20220401","key":"DAYS:20220401","value":{"rev":"1-a"},)"
                              R"("doc":{"_id":"DAYS:20220401","_rev":"1-a","X":)" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}}]}"};
             return acceptAll(r);
         },
         "_all_docs with something that is not a row list: nested deeper than 64 levels"},
        {"fewer results than documents",
         emptyDatabase([](const CannedServer::Request& r) -> CannedServer::Answer {
             json results = json::parse(acceptAll(r).body);
             results.erase(results.size() - 1);
             return {201, results.dump()};
         }),
         "the database gave 99 results for 100 documents"},
    };
    for (const auto& c : cases) {
        CannedServer server(c.handler);
        const ToolRun run = publishFile(bundled, server.url("x"));
        if (!c.message) {
            EXPECT_EQ(run.code, 0) << c.name << ": " << run.err;
            EXPECT_NE(run.out.find("created 367, updated 0, unchanged 0"), std::string::npos) << c.name << run.out;
            continue;
        }
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    }
}

// A content file nested too deep never reaches the database: check refuses it first.
TEST(PublishAnswers, DeeplyNestedFileIsRefusedBeforeAnyUpload)
{
    CannedServer server(emptyDatabase(acceptAll));
    std::string text = readAll(bundled);
    text.insert(text.find("\"DAY_ID\""), "\"X\":" + std::string(100000, '[') + std::string(100000, ']') + ",");
    const fs::path file = fs::temp_directory_path() / ("deep-" + std::to_string(getpid()) + ".json");
    std::ofstream(file) << text;
    const ToolRun run = publishFile(file.string(), server.url("x"));
    fs::remove(file);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("file: nested deeper than 64 levels"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was uploaded"), std::string::npos) << run.err;
    for (const auto& r : server.requests()) EXPECT_EQ(r.path.find("_bulk_docs"), std::string::npos) << r.path;
}

TEST(PublishAnswers, CredentialsGoInTheAuthorisationAndNeverInTheOutput)
{
    CannedServer server(emptyDatabase(acceptAll));
    // From the URL (percent-encoded), then from the environment's values.
    ToolRun fromUrl = publishFile(bundled, server.url("x", "alice:s3cr%40t@"));
    ASSERT_EQ(fromUrl.code, 0) << fromUrl.err;
    ToolRun fromEnv = publishFile(bundled, server.url("x"), "bob", "pw-from-env");
    ASSERT_EQ(fromEnv.code, 0) << fromEnv.err;
    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    // "alice:s3cr@t" and "bob:pw-from-env" in base64.
    EXPECT_EQ(requests.front().authorization, "Basic YWxpY2U6czNjckB0");
    EXPECT_EQ(requests.back().authorization, "Basic Ym9iOnB3LWZyb20tZW52");
    for (const ToolRun& r : {fromUrl, fromEnv}) {
        const std::string all = r.out + r.err;
        EXPECT_EQ(all.find("s3cr"), std::string::npos) << all;
        EXPECT_EQ(all.find("pw-from-env"), std::string::npos) << all;
        EXPECT_EQ(all.find("alice"), std::string::npos) << all;
        EXPECT_NE(all.find(server.url("x")), std::string::npos) << all;
    }

    CannedServer refusing([](const CannedServer::Request&) -> CannedServer::Answer {
        return {401, "{\"error\":\"unauthorized\",\"reason\":\"Name or password is incorrect.\"}"};
    });
    ToolRun refused = publishFile(bundled, refusing.url("x", "alice:s3cr%40t@"));
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("HTTP 401: Name or password is incorrect. (check HEXALETRA_DB_USER and "
                               "HEXALETRA_DB_PASSWORD)"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ((refused.out + refused.err).find("s3cr"), std::string::npos);
}
