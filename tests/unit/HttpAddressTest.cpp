// Dot segments in an address, plain or percent-encoded: the check that keeps credentials
// on the database and local files below the site, on the desktop and in the browser.

#include <gtest/gtest.h>

#include "platform/HttpClient.h"

using namespace hexaletra;

// A segment counts only when the whole of it, after decoding, is "." or "..": "%2e%2e" is found,
// while "%2e%2ex" reads as "..x" and "..." is an ordinary name. A backslash or an encoded slash or
// backslash ends a segment just as "/" does. The search stops at "?" or "#", and an escape cut
// short, such as "%2", is no dot.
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

// A name and password go over https, or in the clear to this machine only; the server of
// an address is where the sign-in goes.
TEST(HttpAddress, CredentialsGoOverHttpsOrToThisMachineOnly)
{
    const struct {
        const char* url;
        bool safe;
        const char* server;
    } cases[] = {
        {"https://couch.example.org/userdb-616e61", true, "https://couch.example.org"},
        {"HTTPS://couch.example.org:6984", true, "https://couch.example.org:6984"},
        {"http://127.0.0.1:5984/userdb-616e61", true, "http://127.0.0.1:5984"},
        {"http://127.8.9.10/db", true, "http://127.8.9.10"},
        {"http://localhost:5984", true, "http://localhost:5984"},
        {"http://LocalHost/db", true, "http://LocalHost"},
        {"http://[::1]:5984/db", true, "http://[::1]:5984"},
        {"http://ana:pw@127.0.0.1:5984/db", true, "http://127.0.0.1:5984"},
        {"http://couch.example.org/db", false, "http://couch.example.org"},
        {"http://127.0.0.1.example.org/db", false, "http://127.0.0.1.example.org"},
        {"http://localhost.example.org/db", false, "http://localhost.example.org"},
        {"http://127.0.0.1@couch.example.org/db", false, "http://couch.example.org"},
        {"http://127.0.0.256/db", false, "http://127.0.0.256"},
        {"http://[::2]/db", false, "http://[::2]"},
        {"http://10.0.0.1:5984/db", false, "http://10.0.0.1:5984"},
        {"ftp://127.0.0.1/db", false, ""},
        {"file:///tmp/db", false, ""},
        {"127.0.0.1:5984", false, ""},
    };
    for (const auto& c : cases) {
        // Scheme and host match in any case, so "LocalHost" passes.
        EXPECT_EQ(credentialsSafeTo(c.url), c.safe) << c.url;
        EXPECT_EQ(serverOf(c.url), c.server) << c.url;
    }
}
