// The settings of the command line and the environment that the desktop game reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/CommandLine.h"

using namespace hexaletra;

namespace {

// The environment the parser sees in these tests. Tests share it, so each one that fills it clears
// it at its end, or its last case would leak into the next test.
std::map<std::string, std::string> gEnvironment;
// Handed to parseCommandLine as its lookup. A name that is not set reads as an empty string, so
// the parser cannot tell unset from empty.
std::string fakeEnvironment(const char* name)
{
    auto it = gEnvironment.find(name);
    return it == gEnvironment.end() ? std::string() : it->second;
}

}  // namespace

// The flag wins over the environment, and the environment over the site. A web site's address is
// taken as it is, while the bundled site gets its index page added. Both "--web-page X" and
// "--web-page=X" are accepted.
TEST(CommandLine, TheWebPageIsTheSiteUnlessSetAndALocalSiteOpensAtItsIndexPage)
{
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        std::string webPage;  // empty: the bundled site's index page
    } cases[] = {
        {"bundled site", {}, {}, ""},
        {"a web site", {"--site", "https://example.org"}, {}, "https://example.org"},
        {"the flag", {"--site", "https://example.org", "--web-page=https://example.org/hexaletra"}, {},
         "https://example.org/hexaletra"},
        {"the environment", {}, {{"HEXALETRA_WEB_PAGE", "https://hexaletra.test/"}}, "https://hexaletra.test/"},
        {"the flag over the environment", {"--web-page", "https://a.test/"},
         {{"HEXALETRA_WEB_PAGE", "https://b.test/"}}, "https://a.test/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gEnvironment = c.environment;
        const Settings s = parseCommandLine(c.args, fakeEnvironment, "/nowhere/hexaletra");
        ASSERT_EQ(s.error, "");
        // Where the bundled site lies depends on the machine, so the expected page is built from
        // the site the parser itself found.
        EXPECT_EQ(s.webPage, c.webPage.empty() ? s.site + "/index.html" : c.webPage);
        if (c.webPage.empty()) {
            // A search backwards from position 0 can match only at the start, which makes this a
            // prefix check.
            EXPECT_EQ(s.site.rfind("file://", 0), 0u);
        }
    }
    gEnvironment.clear();
    // A flag at the end of the line has no value to take and is reported by name.
    EXPECT_EQ(parseCommandLine({"--web-page"}, fakeEnvironment, "/nowhere/hexaletra").error, "missing value for --web-page");
}

// The player's database, and the server whose accounts SINCRONIZAR signs in on: the flags,
// the environment, or (for the server) the one the days come from; never a path.
TEST(CommandLine, TheSyncSettingsComeFromTheFlagsTheEnvironmentOrTheDaysServer)
{
    // A server taken from --db keeps scheme, host and port and loses the login and the path. One
    // given by --sync-server loses its closing slash, and wins over the one from --db.
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        // The server defaults to empty, so rows that expect none can leave it out.
        std::string sync, error, server = "";
    } cases[] = {
        {"none: no sync", {}, {}, "", ""},
        {"the flag", {"--sync", "https://couch.test/userdb-616e61"}, {}, "https://couch.test/userdb-616e61", ""},
        {"the environment", {}, {{"HEXALETRA_SYNC", "http://127.0.0.1:5984/p"}}, "http://127.0.0.1:5984/p", ""},
        {"the flag over the environment", {"--sync=https://a.test/p"}, {{"HEXALETRA_SYNC", "https://b.test/p"}},
         "https://a.test/p", ""},
        {"a path is no database", {"--sync", "/home/ana/progress"}, {}, "",
         "--sync takes the http(s) address of a CouchDB database"},
        {"no value", {"--sync"}, {}, "", "missing value for --sync"},
        {"the server of the days", {"--db", "https://ana:pw@couch.test:6984/hexaletra"}, {}, "", "",
         "https://couch.test:6984"},
        {"the server's flag over the days' server",
         {"--db", "https://couch.test/hexaletra", "--sync-server", "https://users.test/"}, {}, "", "", "https://users.test"},
        {"the server from the environment", {}, {{"HEXALETRA_SYNC_SERVER", "http://127.0.0.1:5984"}}, "", "",
         "http://127.0.0.1:5984"},
        {"a server that is no address", {"--sync-server", "couch.test"}, {}, "",
         "--sync-server takes the http(s) address of a CouchDB server"},
        {"no server", {"--sync-server"}, {}, "", "missing value for --sync-server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gEnvironment = c.environment;
        const Settings s = parseCommandLine(c.args, fakeEnvironment, "/nowhere/hexaletra");
        EXPECT_EQ(s.error, c.error);
        // A row with an error states only its message; the other settings are compared just for
        // lines that parse.
        if (c.error.empty()) {
            EXPECT_EQ(s.sync, c.sync);
            EXPECT_EQ(s.syncServer, c.server);
        }
    }
    gEnvironment.clear();
}

// An installed game finds the data beside it (<prefix>/share/hexaletra) through a link to
// the program, as /proc/self/exe is one: a tree installed anywhere plays its own data.
TEST(CommandLine, TheBundledDataIsFoundBesideTheProgramThroughALink)
{
    namespace fs = std::filesystem;
    const fs::path prefix = fs::temp_directory_path() / ("hexaletra-prefix-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an interrupted earlier run may have left under the same name, since
    // create_symlink fails on an existing path.
    fs::remove_all(prefix);
    fs::create_directories(prefix / "usr/bin");
    fs::create_directories(prefix / "usr/share/hexaletra");
    std::ofstream(prefix / "usr/bin/hexaletra") << "";
    std::ofstream(prefix / "usr/share/hexaletra/hexaletra.json") << "{}";
    // The link lies directly in the prefix, where ../share/hexaletra leads nowhere. Only by
    // following it to usr/bin can the search arrive at usr/share/hexaletra.
    fs::create_symlink(prefix / "usr/bin/hexaletra", prefix / "exe");
    // The expected path is made canonical because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(findBundledData((prefix / "exe").string()), fs::canonical(prefix / "usr/share/hexaletra").string());
    EXPECT_EQ(findBundledData((prefix / "usr/bin/hexaletra").string()), fs::canonical(prefix / "usr/share/hexaletra").string());
    fs::remove_all(prefix);
}

TEST(CommandLine, EveryLineOnTheTerminalOnlyWhenAskedFor)
{
    // The variable's value counts, not merely its presence: "0" leaves the extra lines off.
    const struct {
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;
        bool verbose;
    } cases[] = {
        {{}, {}, false},
        {{"--verbose"}, {}, true},
        {{}, {{"HEXALETRA_VERBOSE", "1"}}, true},
        {{}, {{"HEXALETRA_VERBOSE", "0"}}, false},
    };
    for (const auto& c : cases) {
        gEnvironment = c.environment;
        const Settings s = parseCommandLine(c.args, fakeEnvironment, "/nowhere/hexaletra");
        ASSERT_EQ(s.error, "");
        EXPECT_EQ(s.verbose, c.verbose);
    }
    gEnvironment.clear();
}
