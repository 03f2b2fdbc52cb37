// readDecimal against the C library's strtod (glibc's on the desktop, musl's under node):
// the same double, bit for bit, and the same end of the number.
#include "platform/DecimalNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace hexaletra {
namespace {

std::uint64_t bits(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

void expectAsStrtod(const std::string& text)
{
    char* libraryEnd = nullptr;
    errno = 0;
    const double expected = std::strtod(text.c_str(), &libraryEnd);
    const bool libraryRange = errno == ERANGE;
    const char* end = nullptr;
    bool range = false;
    const double got = readDecimal(text.c_str(), &end, &range);
    EXPECT_EQ(bits(got), bits(expected)) << text << ": " << got << " against " << expected;
    EXPECT_EQ(end - text.c_str(), libraryEnd - text.c_str()) << text;
    // (The C libraries say "out of range" for a subnormal result too; the reader only for
    // infinity and for zero.)
    if (std::isinf(expected) || (expected == 0.0 && libraryRange)) {
        EXPECT_TRUE(range) << text;
    } else if (std::isnormal(expected) || expected == 0.0) {
        EXPECT_FALSE(range) << text;
    }
}

// The exact decimal value of a double, as digits × 10^scale.
struct Exact {
    std::string digits;
    int scale = 0;
};

Exact exactly(double d)
{
    char text[900];
    std::snprintf(text, sizeof text, "%.800e", d);  // every digit a double has, and zeros
    Exact e;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') e.digits += *p;
    e.scale = std::atoi(p + 1) - 800;
    return e;
}

// The point halfway between a double and the next one up, written out to its last digit.
Exact halfwayAbove(double d)
{
    Exact a = exactly(d), b = exactly(std::nextafter(d, HUGE_VAL));
    for (; a.scale > b.scale; --a.scale) a.digits += '0';
    for (; b.scale > a.scale; --b.scale) b.digits += '0';
    std::string sum(std::max(a.digits.size(), b.digits.size()) + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const auto digit = [i](const std::string& s) { return i < s.size() ? s[s.size() - 1 - i] - '0' : 0; };
        const int v = digit(a.digits) + digit(b.digits) + carry;
        sum[sum.size() - 1 - i] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    Exact half;
    half.scale = a.scale;
    int rest = 0;
    for (const char c : sum + "0") {
        const int v = rest * 10 + (c - '0');
        half.digits += static_cast<char>('0' + v / 2);
        rest = v % 2;
    }
    --half.scale;  // the "0" appended
    return half;
}

std::string written(const Exact& e) { return e.digits + "e" + std::to_string(e.scale); }

TEST(DecimalNumber, ReadsAsTheCLibraryDoes)
{
    const std::string cases[] = {
        // plain, signs, blanks, the point at either end, exponents
        "0", "-0", "+0", "0.0", "-0.0e5", "1", "-1", "42", "  \t\n7", "3.14159", ".5", "5.", "-.25", "1e10",
        "1E+10", "1e-10", "2.5e-3", "123456789012345", "1234567890123456789", "12345678901234567890123",
        "0.1", "0.2", "0.3", "0.7", "1.1", "9007199254740993", "9007199254740992.5", "18446744073709551616",
        // halfway cases and their neighbours
        "2.2250738585072011e-308", "2.2250738585072012e-308", "2.2250738585072014e-308",
        "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "5e-324", "3e-324",
        "2e-324", "1e-323", "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
        "1.797693134862315807937289714053e308", "1.797693134862315708145274237317e308",
        "8.98846567431158e307", "4.4501477170144023e-308", "9214843084008499", "30078505129381147446200",
        "1777820000000000000001", "0.500000000000000166533453693773481063544750213623046875",
        "3.518437208883201171875e13", "62.5364939768271845828", "8.10109172351e-10",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124",
        "1.00000000000000011102230246251565404236316680908203126",
        "7.3177701707893310e+15", "1.448997445238699", "6.4e-323", "1e23", "8.533e+68", "4.1006e-184",
        "9.998e+307", "9.9538452227e-280", "6.47660115e-260", "7.4e+47", "5.92e+48", "7.35e+66", "8.32116e+55",
        // out of range
        "1e309", "-1e309", "1e400", "1e-400", "-1e-400", "1e99999999", "1e-99999999", "0e99999999",
        // digits past the ones kept
        "1." + std::string(900, '0') + "1", "0." + std::string(900, '0') + "3", std::string(820, '1') + "e-1000",
        std::string(400, '9'), std::string(309, '9'), "0." + std::string(1200, '0') + "5",
        // where no number starts, or where it stops
        "", "-", "+", ".", "-.", "e5", "abc", "1e", "1e+", "1.5e-x", "12abc", "1..2", "--1", "1,5",
    };
    for (const std::string& text : cases) expectAsStrtod(text);
}

TEST(DecimalNumber, ReadsRandomNumbersAsTheCLibraryDoes)
{
    std::mt19937_64 random(20260101);
    char text[64];
    for (int i = 0; i < 30000; ++i) {
        // Any double printed with 1 to 17 digits (the shortest texts, and those that land
        // near a halfway point) ...
        std::uint64_t b = random() & 0x7FEFFFFFFFFFFFFFu;
        double d;
        std::memcpy(&d, &b, sizeof d);
        std::snprintf(text, sizeof text, "%.*e", static_cast<int>(random() % 17), d);
        expectAsStrtod(text);
        // ... and digits with a power of ten anywhere in the range.
        std::snprintf(text, sizeof text, "%llu%se%d", static_cast<unsigned long long>(random() >> (random() % 64)),
                      random() % 2 ? ".5" : "", static_cast<int>(random() % 660) - 345);
        expectAsStrtod(text);
    }
}

TEST(DecimalNumber, RoundsHalfwayPointsToEvenAndTheirNeighboursToTheNearest)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 400; ++i) {
        std::uint64_t b = random() & 0x7FEFFFFFFFFFFFFFu;
        if (i % 4 == 0) b &= 0x000FFFFFFFFFFFFFu;  // subnormal
        if (i % 4 == 1) b |= 0x7FE0000000000000u;  // near the largest
        double d;
        std::memcpy(&d, &b, sizeof d);
        const Exact half = halfwayAbove(d);
        expectAsStrtod(written(half));
        Exact above = half;
        above.digits += '1';
        --above.scale;
        expectAsStrtod(written(above));
        Exact below = half;  // half × 10 − 1
        below.digits += '0';
        --below.scale;
        for (std::size_t j = below.digits.size(); j-- > 0;) {
            if (below.digits[j] != '0') {
                --below.digits[j];
                break;
            }
            below.digits[j] = '9';
        }
        expectAsStrtod(written(below));
    }
}

}  // namespace
}  // namespace hexaletra
