// Dot segments in an address, plain or percent-encoded: the check that keeps credentials
// on the database and local files below the site, on the desktop and in the browser.

#include <gtest/gtest.h>

#include "platform/HttpClient.h"

using namespace hexaletra;

TEST(HttpAddress, DotSegmentsAreFoundPlainOrEncoded)
{
    const struct {
        const char* url;
        bool dotted;
    } cases[] = {
        {"http://h/db/../img/ok.png", true},
        {"http://h/db/./x", true},
        {"http://h/db/..", true},
        {"http://h/db/%2e%2e/img/ok.png", true},
        {"http://h/db/%2E%2e/img/ok.png", true},
        {"http://h/db/%2E./img", true},
        {"http://h/db/.%2e/img", true},
        {"http://h/db/..%2fimg/ok.png", true},
        {"http://h/db/..%2Fimg/ok.png", true},
        {"http://h/db/..%5cimg", true},
        {"http://h/db/..\\img", true},
        {"http://h/db/%2e", true},
        {"file:///usr/share/hexaletra/site/%2e%2e/%2e%2e/etc/passwd", true},
        {"http://h/db/DAYS:20220401", false},
        {"http://h/db/a..b/c", false},
        {"http://h/db/.hidden", false},
        {"http://h/db/%2e%2ex", false},
        {"http://h/db/...", false},
        {"http://h/db/x?next=/../y", false},
        {"http://h/db/x#/../y", false},
        {"http://h/", false},
        {"http://h", false},
        {"http://h/db/%2", false},
        {"http://h/db/x%2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hasDotSegment(c.url), c.dotted) << c.url;
}
