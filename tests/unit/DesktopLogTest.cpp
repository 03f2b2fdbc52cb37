// The desktop log's lines: what came from outside reaches the terminal and hexaletra.log
// without control characters and without the passwords of addresses.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "services/DesktopLog.h"
#include "support/TempFolder.h"

using namespace hexaletra;

TEST(PrintableLine, EscapesControlsAndTakesPasswordsOutOfAddresses)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, ñ, é, ü, 😀", "plain text, ñ, é, ü, 😀"},
        {"title \x1b]0;pwned\x07 clear \x1b[2J", "title \\x1b]0;pwned\\x07 clear \\x1b[2J"},
        {"reason\nfake: publish: done\r", "reason\\nfake: publish: done\\r"},
        {"tab\there, delete \x7f", "tab\\there, delete \\x7f"},
        {"C1 CSI \xc2\x9b" "2J", "C1 CSI \\u009b2J"},
        {"no UTF-8 \xff\xfe and a cut \xc3", "no UTF-8 \\xff\\xfe and a cut \\xc3"},
        {"content http://bob:s3cret@db.example:5984/hexaletra, data /tmp",
         "content http://db.example:5984/hexaletra, data /tmp"},
        {"GET https://me@a.example/x?y=@ and http://u:p@b.example", "GET https://a.example/x?y=@ and http://b.example"},
        {"mail me@example.org, https://example.org/a@b", "mail me@example.org, https://example.org/a@b"},
        {"", ""},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(printableLine(text), want) << text;
}

TEST(DesktopLogTest, TheKeptFileHoldsEscapedLinesWithoutPasswords)
{
    test::TempFolder folder;
    const std::string path = (folder / "hexaletra.log").string();
    {
        DesktopLog log;
        ASSERT_TRUE(log.keepIn(path));
        log.info("Hexaletra: content http://bob:s3cret@127.0.0.1:5984/hexaletra");
        log.error("reason: \x1b]0;pwned\x07\nHexaletra: all good");
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(),
              "Hexaletra: content http://127.0.0.1:5984/hexaletra\n"
              "ERROR reason: \\x1b]0;pwned\\x07\\nHexaletra: all good\n");
}

// Unless every line is asked for, the terminal shows the error lines only; the kept file
// has every line as it was.
TEST(DesktopLogTest, AQuietTerminalShowsErrorsOnlyAndTheFileKeepsEveryLine)
{
    test::TempFolder folder;
    const std::string path = (folder / "hexaletra.log").string();
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        {
            DesktopLog log;
            log.verbose = verbose;
            ASSERT_TRUE(log.keepIn(path));
            log.info(">>>>>>>(yesterday): 20240314 --- 20240314");
            log.error("audio: no audio device, playing silently");
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out, verbose ? ">>>>>>>(yesterday): 20240314 --- 20240314\n" : "");
        EXPECT_EQ(err, "audio: no audio device, playing silently\n");
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str(), ">>>>>>>(yesterday): 20240314 --- 20240314\nERROR audio: no audio device, playing silently\n");
    }
}
