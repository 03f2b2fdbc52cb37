#include "platform/DecimalNumber.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace hexaletra {

namespace {

// The significant digits kept: a double's exact rounding needs at most 767 of them; those
// past the kept ones only count as "something more than zero follows".
constexpr int kDigits = 800;

constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// An unsigned integer in 32-bit words, the lowest first. With at most kDigits digits and a
// value between 1e-324 and 1e310, both sides of a comparison stay under 3,800 bits.
struct Big {
    static constexpr int kWords = 128;
    std::uint32_t word[kWords] = {};
    int size = 0;

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (int i = 0; i < size; ++i) {
            carry += static_cast<std::uint64_t>(word[i]) * factor;
            word[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0 && size < kWords) word[size++] = static_cast<std::uint32_t>(carry);
    }
    void timesTenTo(int exponent)
    {
        for (; exponent >= 9; exponent -= 9) multiplyAdd(1000000000u, 0);
        if (exponent > 0) multiplyAdd(static_cast<std::uint32_t>(kPowers[exponent]), 0);
    }
    void timesTwoTo(int exponent)
    {
        const int words = exponent / 32, bits = exponent % 32;
        if (size == 0 || size + words + 1 > kWords) return;
        word[size] = 0;
        for (int i = size; i >= 0; --i) {
            const std::uint64_t wide = (static_cast<std::uint64_t>(word[i]) << 32) | (i > 0 ? word[i - 1] : 0u);
            word[i + words] = static_cast<std::uint32_t>(wide >> (32 - bits));
        }
        for (int i = 0; i < words; ++i) word[i] = 0;
        size += words + 1;
        while (size > 0 && word[size - 1] == 0) --size;
    }
    static int compare(const Big& a, const Big& b)
    {
        if (a.size != b.size) return a.size < b.size ? -1 : 1;
        for (int i = a.size - 1; i >= 0; --i)
            if (a.word[i] != b.word[i]) return a.word[i] < b.word[i] ? -1 : 1;
        return 0;
    }
};

// digits × 10^exponent against halfway × 2^power: below, equal or above.
int compareWith(const Big& digits, int exponent, std::uint64_t halfway, int power)
{
    Big left = digits, right;
    right.word[0] = static_cast<std::uint32_t>(halfway);
    right.word[1] = static_cast<std::uint32_t>(halfway >> 32);
    right.size = right.word[1] != 0 ? 2 : 1;
    if (exponent >= 0)
        left.timesTenTo(exponent);
    else
        right.timesTenTo(-exponent);
    if (power >= 0)
        right.timesTwoTo(power);
    else
        left.timesTwoTo(-power);
    return Big::compare(left, right);
}

double fromBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t bitsOf(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double readDecimal(const char* text, const char** end, bool* outOfRange)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;

    // The significant digits without leading or trailing zeros, and the power of ten that
    // scales them: the value is digits × 10^exponent.
    char digits[kDigits];
    int count = 0, exponent = 0;
    bool seen = false, more = false;
    const auto take = [&](char c, bool beforePoint) {
        seen = true;
        if (count == 0 && c == '0') {
            if (!beforePoint) --exponent;
            return;
        }
        if (count < kDigits) {
            digits[count++] = static_cast<char>(c - '0');
            if (!beforePoint) --exponent;
        } else {
            if (beforePoint) ++exponent;
            if (c != '0') more = true;
        }
    };
    for (; isDigit(*p); ++p) take(*p, true);
    if (*p == '.' && (seen || isDigit(p[1])))
        for (++p; isDigit(*p); ++p) take(*p, false);
    if (!seen) {
        if (end) *end = text;
        return 0.0;
    }
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool down = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (isDigit(*q)) {
            int e = 0;
            for (; isDigit(*q); ++q)
                if (e < 100000) e = e * 10 + (*q - '0');
            exponent += down ? -e : e;
            p = q;
        }
    }
    if (end) *end = p;
    while (count > 0 && digits[count - 1] == 0) {
        --count;
        ++exponent;
    }
    const double sign = negative ? -1.0 : 1.0;
    if (count == 0) return sign * 0.0;
    // The value lies in [10^(exponent + count - 1), 10^(exponent + count)).
    if (exponent + count > 310 || exponent + count <= -324) {
        if (outOfRange) *outOfRange = true;
        return exponent + count > 310 ? sign * std::numeric_limits<double>::infinity() : sign * 0.0;
    }

    // A first value from the leading 19 digits, exact when they are few and the power small.
    std::uint64_t leading = 0;
    const int used = count < 19 ? count : 19;
    for (int i = 0; i < used; ++i) leading = leading * 10 + static_cast<std::uint64_t>(digits[i]);
    int scale = exponent + (count - used);
    double value = static_cast<double>(leading);
    const bool exact = !more && count <= 15 && scale >= -22 && scale <= 22;
    for (; scale > 22; scale -= 22) value *= 1e22;
    for (; scale < -22; scale += 22) value /= 1e22;
    value = scale >= 0 ? value * kPowers[scale] : value / kPowers[-scale];
    if (exact) return sign * value;

    // Then the double nearest the exact value, one step at a time: up while the value lies
    // above the halfway point to the next double, down while it lies below the one to the
    // previous (a tie goes to the even one, and past it when digits were left out).
    if (value > std::numeric_limits<double>::max()) value = std::numeric_limits<double>::max();
    Big big;
    for (int i = 0; i < count;) {
        std::uint32_t chunk = 0;
        int length = 0;
        for (; length < 9 && i < count; ++length, ++i) chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i]);
        big.multiplyAdd(static_cast<std::uint32_t>(kPowers[length]), chunk);
    }
    for (bool movedUp = false;;) {
        const std::uint64_t bits = bitsOf(value);
        if (bits == 0x7FF0000000000000u) break;  // past the largest double
        const int field = static_cast<int>(bits >> 52);
        const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (field ? std::uint64_t{1} << 52 : 0);
        const int power = (field ? field : 1) - 1075;  // value = mantissa × 2^power
        const bool odd = (mantissa & 1) != 0;
        const int above = compareWith(big, exponent, 2 * mantissa + 1, power - 1);
        if (above > 0 || (above == 0 && (more || odd))) {
            value = fromBits(bits + 1);
            movedUp = true;
            continue;
        }
        if (movedUp || bits == 0) break;
        // Below a power of two the doubles are twice as close together.
        const bool narrower = mantissa == (std::uint64_t{1} << 52) && field > 1;
        const int below = narrower ? compareWith(big, exponent, 4 * mantissa - 1, power - 2)
                                   : compareWith(big, exponent, 2 * mantissa - 1, power - 1);
        if (below < 0 || (below == 0 && !more && odd)) {
            value = fromBits(bits - 1);
            continue;
        }
        break;
    }
    if (outOfRange && (value == 0.0 || value > std::numeric_limits<double>::max())) *outOfRange = true;
    return sign * value;
}

}  // namespace hexaletra
