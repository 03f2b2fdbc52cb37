// The page's log: the lines the page keeps (and the console shows) are the desktop's
// printable lines, whatever came from outside.

#include "web/WebLog.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace hexaletra;

namespace {

// A page that keeps the lines it is given, as the real one does.
EM_JS(void, hx_test_log_page, (), {
    globalThis.hexaletraPage = globalThis.hexaletraPage || {};
    globalThis.hexaletraPage.testLines = [];
    globalThis.hexaletraPage.keepLogLine = (kind, line) => globalThis.hexaletraPage.testLines.push(kind + " " + line);
});
EM_JS(int, hx_test_log_count, (), { return globalThis.hexaletraPage.testLines.length; });
EM_JS(char*, hx_test_log_line, (int i), {
    const line = globalThis.hexaletraPage.testLines[i];
    const size = lengthBytesUTF8(line) + 1;
    const out = _malloc(size);
    stringToUTF8(line, out, size);
    return out;
});
EM_JS(void, hx_test_log_forget, (), { delete globalThis.hexaletraPage.keepLogLine; });

std::vector<std::string> keptLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < hx_test_log_count(); ++i) {
        char* line = hx_test_log_line(i);
        lines.emplace_back(line);
        std::free(line);
    }
    return lines;
}

}  // namespace

TEST(WebLog, KeepsPrintableLinesWithoutControlsOrPasswords)
{
    hx_test_log_page();
    WebLog log;
    const std::pair<std::string, std::string> cases[] = {
        {"Total Words: 41, ñ", "Total Words: 41, ñ"},
        {"title \x1b]0;pwned\x07 clear \x1b[2J", "title \\x1b]0;pwned\\x07 clear \\x1b[2J"},
        {"reason\nfake: line of its own\r", "reason\\nfake: line of its own\\r"},
        {"C1 CSI \xc2\x9b" "2J, no UTF-8 \xff", "C1 CSI \\u009b2J, no UTF-8 \\xff"},
        {"content http://bob:s3cret@db.example:5984/hexaletra", "content http://db.example:5984/hexaletra"},
    };
    std::vector<std::string> want;
    for (const auto& [text, printable] : cases) {
        log.info(text);
        log.error(text);
        want.push_back("info " + printable);
        want.push_back("error " + printable);
    }
    EXPECT_EQ(keptLines(), want);
    hx_test_log_forget();
}
