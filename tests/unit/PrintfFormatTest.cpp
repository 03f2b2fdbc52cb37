// formatPrintf against the C library's snprintf: the same text and the same length, whole
// and cut short.
#include "platform/PrintfFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace hexaletra {
namespace {

// formatPrintf takes a va_list, so this gives it the plain arguments of a call.
int format(char* out, std::size_t size, const char* f, ...)
{
    std::va_list args;
    va_start(args, f);
    const int n = formatPrintf(out, size, f, args);
    va_end(args);
    return n;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
// Both buffers are filled with x and compared over their whole size, so a byte written after the
// closing zero is found as well. The length is that of the uncut text: 123456789 in 4 bytes gives
// "123" and 9. A null buffer of size 0 only measures.
template <typename... Args>
void expectAsSnprintf(const char* f, Args... args)
{
    for (const std::size_t size : {std::size_t{64}, std::size_t{4}, std::size_t{1}}) {
        char expected[64], got[64];
        std::memset(expected, 'x', sizeof expected);
        std::memset(got, 'x', sizeof got);
        const int libraryLength = std::snprintf(expected, size, f, args...);
        const int length = format(got, size, f, args...);
        EXPECT_EQ(length, libraryLength) << f << " in " << size;
        EXPECT_EQ(std::string(got, size), std::string(expected, size)) << f << " in " << size;
    }
    EXPECT_EQ(format(nullptr, 0, f, args...), std::snprintf(nullptr, 0, f, args...)) << f;
}
#pragma GCC diagnostic pop

TEST(PrintfFormat, FormatsIntegersAsTheCLibraryDoes)
{
    // The edges count here: 0 with %.0d gives no digits at all but with %#.0o one 0, 255 with %hhd
    // gives -1, and INT_MIN has no positive counterpart in an int.
    for (const int v : {0, 1, -1, 7, 42, -42, 255, 65535, 123456789, INT_MAX, INT_MIN}) {
        for (const char* f : {"%d", "%i", "%5d", "%-5d|", "%05d", "%+d", "% d", "%+05d", "%.3d", "%8.3d", "%-8.3d|",
                              "%.0d", "%08.3d", "%x", "%X", "%#x", "%#X", "%08x", "%#08x", "%.4X", "%o", "%#o",
                              "%.0o", "%#.0o", "%u", "%hd", "%hhd", "%hx", "%hhX", "%.2hhX", "<U+%.4X>", "\\u%04x"})
            expectAsSnprintf(f, v);
        // A negative width given by an argument means left-aligned, so -6 is a width of 6 with the
        // blanks behind.
        expectAsSnprintf("%*d|%-*d", 6, v, -6, v);
        expectAsSnprintf("%.*d", 4, v);
        expectAsSnprintf("%04d%02u%02u", v, 3u, 14u);
    }
    for (const long long v : {0LL, -1LL, LLONG_MIN, LLONG_MAX, 1LL << 40}) {
        expectAsSnprintf("%lld %llx %llu", v, v, static_cast<unsigned long long>(v));
        // The casts give each conversion the type it reads, since long is not 64 bits wide
        // everywhere.
        expectAsSnprintf("%ld|%lu|%jd", static_cast<long>(v), static_cast<unsigned long>(v), static_cast<std::intmax_t>(v));
        expectAsSnprintf("%zu %zx %td", static_cast<std::size_t>(v), static_cast<std::size_t>(v), static_cast<std::ptrdiff_t>(v));
    }
}

TEST(PrintfFormat, FormatsCharactersAndTexts)
{
    for (const char* f : {"%s", "%10s|", "%-10s|", "%.3s", "%10.2s", "%%%s%%", "a %s b"}) expectAsSnprintf(f, "hexaletra");
    expectAsSnprintf("%s", "");
    expectAsSnprintf("%c%c%3c|%-3c|", 'a', 'Z', 'q', '!');
    // The stars take their numbers from the arguments before the text: this gives "ab|   de".
    expectAsSnprintf("%.*s|%*s", 2, "abc", 5, "de");
    expectAsSnprintf("plain text, 100%% of it");
    expectAsSnprintf("%%%02X%%%02X", 0xC3, 0xB1);
}

TEST(PrintfFormat, RefusesFloatsAndWhatElseItDoesNotFormat)
{
    char out[32] = "untouched";
    // The text before the refused conversion stays in the buffer, closed by a zero, although the
    // result is -1.
    EXPECT_EQ(format(out, sizeof out, "x=%d y=%f", 3, 1.5), -1);
    EXPECT_STREQ(out, "x=3 y=");
    EXPECT_EQ(format(out, sizeof out, "%g", 2.0), -1);
    EXPECT_EQ(format(out, sizeof out, "%p", static_cast<void*>(out)), -1);
    EXPECT_EQ(format(out, sizeof out, "%ls", L"wide"), -1);
}

}  // namespace
}  // namespace hexaletra
