/*
 * Checks which addresses a link opener accepts and how it starts and follows up the program that
 * opens them. The fixture puts a script named xdg-open first in line by replacing PATH, so no
 * browser is started and the arguments can be read back from a file. The helper runs as its own
 * process: a test opens a link, waits for the record where it needs one, and then polls until the
 * helper has been collected. Refusals and failures are checked through the captured log and the
 * onFailure callback.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "services/XdgLinkOpener.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

using namespace hexaletra;
namespace fs = std::filesystem;

namespace {

// PATH points at a folder of our own whose `xdg-open` writes its argument count and
// each argument on a line of a record file.
struct XdgFixture : ::testing::Test {
    test::CapturingLog log;
    test::TempFolder folder;
    // Members are initialised in the order they are declared, so folder has to stay above dir, and
    // dir above record.
    fs::path dir = folder.path();
    fs::path record = dir / "argv.txt";
    std::string savedPath;

    void SetUp() override
    {
        const fs::path script = dir / "xdg-open";
        {
            // The inner block closes the script before anything runs it; Linux refuses to execute
            // a file that is still open for writing.
            std::ofstream f(script);
            // The script writes to a temporary name and then renames it, so the record appears
            // complete or not at all. It calls mv by its full path because PATH holds nothing but
            // this folder.
            f << "#!/bin/sh\n"
                 "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.tmp\"\n"
                 "/bin/mv \"$0.tmp\" " << record.string() << "\n";
        }
        fs::permissions(script, fs::perms::owner_all);
        // getenv gives null for an unset variable, which a std::string must not be built from. An
        // unset PATH is therefore put back as an empty one.
        const char* p = std::getenv("PATH");
        savedPath = p ? p : "";
        ::setenv("PATH", dir.c_str(), 1);
    }
    // The environment belongs to the whole process, so later tests would otherwise search a folder
    // that is gone.
    void TearDown() override { ::setenv("PATH", savedPath.c_str(), 1); }
    // Waits for the helper to have run (it runs on its own, outside our frame loop).
    std::string recorded()
    {
        // Waits at most 500 times 10 ms, about 5 seconds. If the record never comes, the result is
        // an empty string and the comparison fails instead of hanging.
        for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream f(record);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // A helper that has ended is still counted until poll() collects it. The wait is bounded like
    // the one above, and the second check saves a pause once the last helper is gone.
    void reap(XdgLinkOpener& opener)
    {
        for (int i = 0; i < 500 && opener.running() > 0; ++i) {
            opener.poll();
            if (opener.running() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

}  // namespace

TEST_F(XdgFixture, RefusesEverythingButHttpAndHttpsWithOneErrorLineAndStartsNothing)
{
    const struct {
        std::string url;
        const char* why;
    } cases[] = {
        {"javascript:alert(1)", "script scheme"},
        {"file:///etc/passwd", "file scheme"},
        {"ftp://example.org/x", "other scheme"},
        {"https://x y", "blank inside"},
        {" https://example.org", "leading blank"},
        {"https://example.org/\nrm -rf /", "newline"},
        {"https://example.org/\t", "tab"},
        {std::string("https://example.org/\x7f", 21), "DEL"},
        {"https://exámple.org", "non-ASCII"},
        {"", "empty"},
        {"https:", "no host part"},
        {"https:///path", "empty host"},
        {"https://user@/", "empty host after userinfo"},
        {"http:example.org", "no //"},
        {"-https://example.org", "option-like"},
        {"1http://example.org", "scheme not starting with a letter"},
        {"https//example.org", "no colon"},
        {"https://" + std::string(5000, 'a'), "too long"},
    };
    XdgLinkOpener opener(log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The opener and its log are shared by all rows, so the log is emptied to make the count
        // of one error hold for this row alone.
        log.clear();
        EXPECT_FALSE(XdgLinkOpener::refusal(c.url).empty());
        EXPECT_FALSE(opener.open(c.url));
        EXPECT_EQ(log.errors(), 1);
        EXPECT_EQ(log.countContaining("link refused"), 1);
        // Some of these addresses contain a newline, a tab, DEL or non-ASCII bytes; none of them
        // may reach the log as they are.
        for (auto& l : log.lines)
            for (unsigned char ch : l.text) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "log line kept printable";
    }
    EXPECT_EQ(opener.running(), 0u);
    // A helper started by mistake would need a moment to write its record; without this pause its
    // absence would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(record));
}

// Asks only for the refusal reason, which is empty for an accepted address, so no helper is
// started. The scheme is matched without regard to case.
TEST_F(XdgFixture, AcceptsPlainWebAddresses)
{
    for (const char* url : {"https://example.org", "http://example.org/a?b=c#d", "HTTPS://Example.org/",
                            "https://user@example.org:8443/x", "https://127.0.0.1:8080/"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(XdgLinkOpener::refusal(url), "");
    }
}

TEST_F(XdgFixture, OpensTheOneLocalPageItWasGivenAndNoOtherFile)
{
    // The page is never created, because the opener compares addresses and does not look at the
    // file. The path is absolute, so the two slashes become the usual three.
    const std::string page = "file://" + (dir / "site" / "index.html").string();
    XdgLinkOpener opener(log);
    opener.allowLocalPage(page);
    // The match has to be exact: a neighbouring file, the folder itself and even the same page
    // with a fragment are refused.
    for (const std::string& other : {std::string("file:///etc/passwd"), "file://" + (dir / "site" / "x.html").string(),
                                     page + "#x", "file://" + (dir / "site").string()}) {
        SCOPED_TRACE(other);
        log.clear();
        EXPECT_FALSE(opener.open(other));
        EXPECT_EQ(log.countContaining("link refused"), 1);
    }
    ASSERT_TRUE(opener.open(page));
    EXPECT_EQ(recorded(), "1\n" + page + "\n");
    reap(opener);
}

TEST_F(XdgFixture, StartsTheHelperWithoutAShellAndReapsIt)
{
    XdgLinkOpener opener(log);
    // Characters a shell would act on reach the helper untouched, as one argument.
    const std::string url = "https://example.org/app?id=1&x=$(id);echo`ls`|cat'\"";
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(recorded(), "1\n" + url + "\n");
    // The record can appear shortly before the script has ended, so the helper still has to be
    // collected here.
    reap(opener);
    EXPECT_EQ(opener.running(), 0u);
    EXPECT_EQ(log.errors(), 0);
}

// Each failure is logged and told through onFailure (the game shows a notice); a link that
// opens is not.
TEST_F(XdgFixture, HelperFailureAndMissingHelperAreLoggedAndTold)
{
    {
        // Opening the existing script empties and rewrites it but keeps its permissions, so it
        // remains executable.
        std::ofstream f(dir / "xdg-open");
        f << "#!/bin/sh\nexit 4\n";
    }
    int told = 0;
    XdgLinkOpener failing(log);
    failing.onFailure = [&told] { ++told; };
    // Starting succeeds, so open() returns true; the exit status is known only when the helper is
    // collected, and the failure is told then.
    ASSERT_TRUE(failing.open("https://example.org"));
    reap(failing);
    EXPECT_EQ(log.count("link: xdg-open ended with status 4"), 1);
    EXPECT_EQ(told, 1);

    log.clear();
    XdgLinkOpener missing(log, "hexaletra-no-such-opener");
    missing.onFailure = [&told] { ++told; };
    // Here the program cannot be started at all, so the failure is reported by open() itself and
    // nothing is left to collect.
    EXPECT_FALSE(missing.open("https://example.org"));
    EXPECT_EQ(missing.running(), 0u);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(log.countContaining("could not start hexaletra-no-such-opener"), 1);
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(missing.open("file:///etc/passwd"));
    EXPECT_EQ(told, 3) << "a refused address is told too";

    {
        std::ofstream f(dir / "xdg-open");
        f << "#!/bin/sh\nexit 0\n";
    }
    XdgLinkOpener working(log);
    working.onFailure = [&told] { ++told; };
    ASSERT_TRUE(working.open("https://example.org"));
    reap(working);
    // The counter is shared by the three openers and stood at 3, so an unchanged value shows that
    // exit status 0 is not reported.
    EXPECT_EQ(told, 3);
}
