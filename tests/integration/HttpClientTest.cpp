// The curl HTTP client against a loopback server of the test's own and file:// URLs.

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "Servers.h"
#include "services/CurlHttpClient.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

using namespace hexaletra;

namespace {

const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xd0\xc0\xc0\xf0\xff\x3f\x00"
    "\x0d\x7e\x03\x7e\xea\x1e\x17\x21\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);
const std::string kHugePng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00"
    "\x00\x00\xa8\x52\x0b\xc8\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x40\x05\x00\x00\x10\x00\x01\x39\xbd"
    "\x8f\x65\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    68);

struct HttpFixture : ::testing::Test {
    test::CapturingLog log;
    test::TinyHttpServer server;
    void SetUp() override { ASSERT_TRUE(server.start()); }

    template <class Result>
    std::optional<Result> wait(CurlHttpClient& http, std::optional<Result>& slot, double seconds = 10.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!slot && std::chrono::steady_clock::now() < deadline) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return slot;
    }
    HttpResult get(const std::string& url, HttpLimits limits = {}, const std::string& filesUnder = "")
    {
        CurlHttpClient http(&log, limits);
        if (!filesUnder.empty()) http.allowFilesUnder(filesUnder);
        std::optional<HttpResult> got;
        http.get(url, [&](const HttpResult& r) { got = r; });
        EXPECT_FALSE(got) << "never answered inside get()";
        wait(http, got);
        EXPECT_TRUE(got) << url;
        return got.value_or(HttpResult{});
    }
    ImageResult image(const std::string& url)
    {
        CurlHttpClient http(&log);
        std::optional<ImageResult> got;
        http.getImage(url, [&](const ImageResult& r) { got = r; });
        wait(http, got);
        EXPECT_TRUE(got) << url;
        return got.value_or(ImageResult{});
    }
};

}  // namespace

TEST_F(HttpFixture, StatusAndErrors)
{
    server.route("/ok", 200, "hola", "text/plain");
    server.route("/fail", 500, "{}");
    const HttpResult ok = get(server.url() + "/ok");
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hola");

    const HttpResult missing = get(server.url() + "/nothing");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_NE(missing.error.find("HTTP status 404"), std::string::npos) << missing.error;

    const HttpResult failed = get(server.url() + "/fail");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.status, 500);

    const int closedPort = test::freeLoopbackPort();
    const HttpResult refused = get("http://user:hidden@127.0.0.1:" + std::to_string(closedPort) + "/x");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.error.find("127.0.0.1:" + std::to_string(closedPort)), std::string::npos) << refused.error;
    EXPECT_EQ(refused.error.find("hidden"), std::string::npos) << "no password in the error text";
}

TEST_F(HttpFixture, FileUrlsGoThroughTheSamePath)
{
    const std::string site = "file://" + std::string(HEXALETRA_SOURCE_DIR) + "/content/site";
    const HttpResult check = get(site + "/GAMES/HEXALETRA/iTest.txt", {}, site);
    EXPECT_TRUE(check.ok) << check.error;
    EXPECT_FALSE(check.body.empty());
    const HttpResult absent = get(site + "/GAMES/HEXALETRA/absent.txt", {}, site);
    EXPECT_FALSE(absent.ok);
    EXPECT_FALSE(absent.error.empty());
}

// Local files only below the site the program names itself: an address from a document
// or a server (a promotion icon, say) cannot make the game read a file, a FIFO or its
// own standard input, which would block the main thread.
TEST_F(HttpFixture, FileUrlsOnlyBelowTheProgramsOwnSite)
{
    const std::string site = "file://" + std::string(HEXALETRA_SOURCE_DIR) + "/content/site";
    const std::string inside = site + "/GAMES/HEXALETRA/iTest.txt";
    const struct {
        std::string url;
        std::string allowed;  // the site's address, or none
        bool ok;
    } cases[] = {
        {inside, site, true},
        {inside, "", false},
        {"file:///dev/stdin", "", false},
        {"file:///dev/stdin", site, false},
        {site + "/../../../../../../../etc/passwd", site, false},
        {site + "x/GAMES/HEXALETRA/iTest.txt", site, false},
        {"FILE://" + std::string(HEXALETRA_SOURCE_DIR) + "/README.md", site, false},
        // Percent-encoded dots and slashes, which curl's own normalisation leaves alone.
        {site + "/%2e%2e/README.md", site, false},
        {site + "/%2E%2e/%2e%2e/README.md", site, false},
        {site + "/..%2fREADME.md", site, false},
        {site + "/GAMES/.%2e/%2e./README.md", site, false},
        {site + "/GAMES/..%5c..%5cREADME.md", site, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + " with files allowed under " + (c.allowed.empty() ? "nothing" : c.allowed));
        const HttpResult r = get(c.url, {}, c.allowed);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (!c.ok) {
            EXPECT_NE(r.error.find("only http and https addresses are allowed"), std::string::npos) << r.error;
            EXPECT_EQ(r.body.find("root:"), std::string::npos);
        }
        CurlHttpClient http(&log);
        if (!c.allowed.empty()) http.allowFilesUnder(c.allowed);
        std::optional<ImageResult> picture;
        http.getImage(c.url, [&](const ImageResult& p) { picture = p; });
        wait(http, picture);
        ASSERT_TRUE(picture);
        if (!c.ok) {
            EXPECT_NE(picture->error.find("only http and https"), std::string::npos) << picture->error;
        }
    }
}

// Below the site, only regular files are read, and only where they really are below it:
// a FIFO would block the main thread in open() for good, a link may lead out of the site.
TEST_F(HttpFixture, BelowTheSiteOnlyRegularFilesThatAreReallyThere)
{
    test::TempFolder folder;
    const std::filesystem::path siteFolder = folder.path() / "site";
    std::filesystem::create_directories(siteFolder / "img");
    { std::ofstream(siteFolder / "img" / "ok.txt") << "inside"; }
    { std::ofstream(folder.path() / "outside.txt") << "outside"; }
    ASSERT_EQ(mkfifo((siteFolder / "img" / "a-fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.path() / "outside.txt", siteFolder / "img" / "out.txt");
    std::filesystem::create_symlink(siteFolder / "img" / "ok.txt", siteFolder / "img" / "in.txt");
    const std::string site = "file://" + siteFolder.string();
    const struct {
        std::string path;
        const char* body;  // nullptr: refused
    } cases[] = {
        {"/img/ok.txt", "inside"},
        {"/img/in.txt", "inside"},
        {"/img/a-fifo", nullptr},
        {"/%2e%2e/site/img/a-fifo", nullptr},
        {"/img/out.txt", nullptr},
        {"/img", nullptr},
        {"/img/absent.txt", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        const HttpResult r = get(site + c.path, {}, site);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the read blocked";
        EXPECT_EQ(r.ok, c.body != nullptr) << r.error;
        if (c.body) EXPECT_EQ(r.body, c.body);
        else EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.body.find("outside"), std::string::npos);
    }
}

TEST_F(HttpFixture, OnlyHttpAndHttpsAreSpoken)
{
    for (const std::string url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://127.0.0.1/d", "scp://h/x",
                                  "no scheme at all", "javascript:alert(1)"}) {
        const HttpResult r = get(url);
        EXPECT_FALSE(r.ok) << url;
        EXPECT_NE(r.error.find("only http and https"), std::string::npos) << r.error;
    }
    // A server may not send the client to a local file.
    server.route("/to-file", 302, "file:///etc/passwd");
    const HttpResult redirected = get(server.url() + "/to-file");
    EXPECT_FALSE(redirected.ok);
    EXPECT_EQ(redirected.body.find("root:"), std::string::npos);
    server.route("/to-ok", 302, server.url() + "/ok");
    server.route("/ok", 200, "after a redirect", "text/plain");
    const HttpResult followed = get(server.url() + "/to-ok");
    EXPECT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.body, "after a redirect");
}

TEST_F(HttpFixture, BodiesOverTheCapAreRefused)
{
    server.route("/announced", 200, std::string(3000, 'a'), "text/plain", true);
    server.route("/streamed", 200, std::string(3000, 'b'), "text/plain", false);
    server.route("/fits", 200, std::string(1000, 'c'), "text/plain", false);
    HttpLimits small;
    small.maxBodyBytes = 1000;
    for (const char* path : {"/announced", "/streamed"}) {
        const HttpResult r = get(server.url() + path, small);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << r.error;
        EXPECT_TRUE(r.body.size() <= 1000u);
    }
    EXPECT_TRUE(get(server.url() + "/fits", small).ok);

    server.route("/nine", 200, std::string(9u << 20, 'x'), "text/plain", false);
    const HttpResult big = get(server.url() + "/nine");
    EXPECT_FALSE(big.ok);
    EXPECT_NE(big.error.find("larger than 8 MiB"), std::string::npos) << big.error;
}

TEST_F(HttpFixture, HangingServerTimesOut)
{
    server.misbehave("/slow", test::TinyHttpServer::Mode::Hang);
    HttpLimits quick;
    quick.totalTimeoutMs = 300;
    const auto before = std::chrono::steady_clock::now();
    const HttpResult r = get(server.url() + "/slow", quick);
    EXPECT_FALSE(r.ok);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

TEST_F(HttpFixture, PicturesArePngOnly)
{
    server.route("/icon.png", 200, kPng, "image/png");
    server.route("/text.png", 200, "GIF89a or anything", "image/png");
    server.route("/photo.jpg", 200, std::string("\xff\xd8\xff\xe0 JFIF", 9), "image/jpeg");
    server.route("/cut.png", 200, kPng.substr(0, 50), "image/png");
    server.route("/huge.png", 200, kHugePng, "image/png");

    const ImageResult icon = image(server.url() + "/icon.png");
    ASSERT_TRUE(icon.ok) << icon.error;
    EXPECT_EQ(icon.picture.width, 2);
    EXPECT_EQ(icon.picture.height, 1);
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 128, 0, 0, 255, 255};
    EXPECT_EQ(icon.picture.rgba, rgba);

    const std::pair<const char*, const char*> refused[] = {
        {"/text.png", "not a PNG picture"},
        {"/photo.jpg", "JPEG"},
        {"/cut.png", "broken PNG"},
        {"/huge.png", "too large"},
        {"/absent.png", "HTTP status 404"},
    };
    for (auto& [path, why] : refused) {
        const ImageResult r = image(server.url() + path);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_NE(r.error.find(why), std::string::npos) << r.error;
        EXPECT_EQ(r.picture.width, 0);
    }
}

TEST_F(HttpFixture, CredentialsGoOnlyToTheDatabase)
{
    server.route("/hexaletra/DAYS:1", 200, "{}");
    server.route("/hexaletra2/x", 200, "{}");
    server.route("/GAMES/HEXALETRA/iTest.txt", 200, "ok", "text/plain");
    CurlHttpClient http(&log);
    http.setCredentials(server.url() + "/hexaletra/", "reader", "pa55word");
    std::optional<HttpResult> a, b, c;
    http.get(server.url() + "/hexaletra/DAYS:1", [&](const HttpResult& r) { a = r; });
    http.get(server.url() + "/hexaletra2/x", [&](const HttpResult& r) { b = r; });
    http.get(server.url() + "/GAMES/HEXALETRA/iTest.txt", [&](const HttpResult& r) { c = r; });
    // curl takes out dot segments before it sends: these go to /img/ok.png, outside the database.
    server.route("/img/ok.png", 200, "x", "image/png");
    std::optional<HttpResult> d, e;
    http.get(server.url() + "/hexaletra/../img/ok.png", [&](const HttpResult& r) { d = r; });
    http.get(server.url() + "/hexaletra/./../img/ok.png", [&](const HttpResult& r) { e = r; });
    wait(http, a);
    wait(http, b);
    wait(http, c);
    // Encoded dot segments, which a normalising server or proxy serves as /img/ok.png.
    std::optional<HttpResult> encoded[4];
    const char* encodedPaths[] = {"/hexaletra/%2e%2e/img/ok.png", "/hexaletra/%2E./img/ok.png",
                                  "/hexaletra/..%2fimg/ok.png", "/hexaletra/.%2e%5cimg/ok.png"};
    for (int i = 0; i < 4; ++i)
        http.get(server.url() + encodedPaths[i], [&, i](const HttpResult& r) { encoded[i] = r; });
    wait(http, d);
    wait(http, e);
    for (auto& answer : encoded) wait(http, answer);
    EXPECT_TRUE(d && d->ok) << (d ? d->error : "no answer");
    int withAuth = 0;
    for (const std::string& head : server.heads()) {
        const bool auth = head.find("Authorization: Basic cmVhZGVyOnBhNTV3b3Jk") != std::string::npos;
        const bool database = head.rfind("GET /hexaletra/", 0) == 0 && head.find('%') == std::string::npos;
        EXPECT_EQ(auth, database) << head;
        withAuth += auth;
    }
    EXPECT_EQ(withAuth, 1);
    EXPECT_EQ(log.countContaining("pa55word"), 0);
}

TEST_F(HttpFixture, RequestsInFlightDieWithTheClient)
{
    server.misbehave("/slow", test::TinyHttpServer::Mode::Hang);
    bool called = false;
    {
        CurlHttpClient http(&log);
        http.get(server.url() + "/slow", [&](const HttpResult&) { called = true; });
        http.getImage(server.url() + "/slow", [&](const ImageResult&) { called = true; });
        for (int i = 0; i < 20; ++i) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(http.pending(), 2u);
    }
    EXPECT_FALSE(called);
}
