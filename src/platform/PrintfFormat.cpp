/*
 * Formats into a caller's buffer in one pass over the format string. Each '%' is read in the order
 * flags, width, precision, length, conversion, and arguments are taken from the list in that same
 * order, since a '*' uses one up before the value. Output goes through put(), which counts
 * characters that no longer fit, and each return goes through end(), which places the NUL.
 * Integers are reduced to a sign and a 64-bit magnitude, so one digit loop serves all bases.
 */
#include "platform/PrintfFormat.h"

#include <cstdint>
#include <cstring>

namespace hexaletra {

int formatPrintf(char* out, std::size_t size, const char* format, std::va_list args)
{
    std::size_t length = 0;
    // Counts without storing once the buffer is full, keeping one place for the NUL. With size 4,
    // "hello" stores "hel" and length still reaches 5. Writing length + 1 < size rather than size
    // - 1 keeps size 0 from wrapping round.
    const auto put = [&](char c, std::size_t times = 1) {
        for (; times > 0; --times, ++length)
            if (length + 1 < size) out[length] = c;
    };
    const auto end = [&](int result) {
        if (size > 0) out[length < size ? length : size - 1] = '\0';
        return result;
    };
    for (const char* f = format; *f != '\0'; ++f) {
        if (*f != '%') {
            put(*f);
            continue;
        }
        bool left = false, zero = false, plus = false, space = false, alternate = false;
        for (++f;; ++f) {
            if (*f == '-') left = true;
            else if (*f == '0') zero = true;
            else if (*f == '+') plus = true;
            else if (*f == ' ') space = true;
            else if (*f == '#') alternate = true;
            else break;
        }
        std::size_t width = 0;
        if (*f == '*') {
            const int w = va_arg(args, int);
            // A negative '*' width means left alignment with its absolute value; the negation is
            // done in long long because -INT_MIN does not fit an int.
            left = left || w < 0;
            width = static_cast<std::size_t>(w < 0 ? -static_cast<long long>(w) : w);
            ++f;
        } else {
            for (; *f >= '0' && *f <= '9'; ++f) width = width * 10 + static_cast<std::size_t>(*f - '0');
        }
        long long precision = -1;
        if (*f == '.') {
            ++f;
            if (*f == '*') {
                const int p = va_arg(args, int);
                // A negative '*' precision counts as none given, which differs from 0: a lone "."
                // gives 0.
                precision = p < 0 ? -1 : p;
                ++f;
            } else {
                for (precision = 0; *f >= '0' && *f <= '9'; ++f) precision = precision * 10 + (*f - '0');
            }
        }
        // The argument's type: hh, h, none, l, ll, z, j, t; `wide` where it is wider than an int.
        int shorter = 0;
        for (; *f == 'h'; ++f) ++shorter;
        bool wide = false;
        // Where the length letters began; if f has moved past it by the conversion, a length was
        // given.
        const char* const type = f - shorter;
        if (*f == 'l') {
            wide = f[1] == 'l' || sizeof(long) > sizeof(int);
            f += f[1] == 'l' ? 2 : 1;
        } else if (*f == 'z' || *f == 'j' || *f == 't') {
            wide = (*f == 'z' ? sizeof(std::size_t) : *f == 'j' ? sizeof(std::intmax_t) : sizeof(std::ptrdiff_t)) > sizeof(int);
            ++f;
        }

        // A format that ends inside a specification yields the NUL here, which falls to the
        // switch's default and returns -1.
        const char conversion = *f;
        if (conversion == '%') {
            put('%');
            continue;
        }
        if (conversion == 'c' || conversion == 's') {
            if (type != f) return end(-1);  // %lc and %ls: wide characters
            char c = 0;
            const char* text = &c;
            std::size_t n = 1;
            if (conversion == 'c') {
                c = static_cast<char>(va_arg(args, int));
            } else {
                text = va_arg(args, const char*);
                if (!text) text = "(null)";
                for (n = 0; text[n] != '\0' && (precision < 0 || n < static_cast<std::size_t>(precision)); ++n) {}
            }
            if (!left && width > n) put(' ', width - n);
            for (std::size_t i = 0; i < n; ++i) put(text[i]);
            if (left && width > n) put(' ', width - n);
            continue;
        }
        unsigned base = 10;
        bool isSigned = false, upper = false;
        switch (conversion) {
        case 'd':
        case 'i': isSigned = true; break;
        case 'u': break;
        case 'o': base = 8; break;
        case 'x': base = 16; break;
        case 'X': base = 16; upper = true; break;
        default: return end(-1);  // a float, %n, %p, a wide character: not formatted here
        }
        std::uint64_t magnitude;
        bool negative = false;
        if (isSigned) {
            long long v = wide ? va_arg(args, long long) : va_arg(args, int);
            // A short or char arrives promoted to int, so the value is cut back to its own width:
            // 200 with %hhd prints -56.
            if (shorter == 1) v = static_cast<short>(v);
            if (shorter >= 2) v = static_cast<signed char>(v);
            negative = v < 0;
            // Negating in unsigned arithmetic also works for the lowest 64-bit value, which has no
            // positive counterpart.
            magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        } else {
            magnitude = wide ? va_arg(args, unsigned long long) : va_arg(args, unsigned);
            if (shorter == 1) magnitude = static_cast<unsigned short>(magnitude);
            if (shorter >= 2) magnitude = static_cast<unsigned char>(magnitude);
        }
        // Digits are collected last first. The longest case, 64 bits in octal, takes 22, and a
        // value of 0 leaves none.
        char digits[24];
        std::size_t count = 0;
        for (std::uint64_t m = magnitude; m != 0; m /= base)
            digits[count++] = (upper ? "0123456789ABCDEF" : "0123456789abcdef")[m % base];
        std::size_t leadingZeros = precision > static_cast<long long>(count) ? static_cast<std::size_t>(precision) - count : 0;
        if (precision < 0 && count == 0) leadingZeros = 1;  // a 0 is written unless the precision is 0
        // With # an octal number must start with 0; one already led by a zero gets no second.
        if (alternate && base == 8 && leadingZeros == 0) leadingZeros = 1;
        const char* prefix = negative ? "-" : isSigned && plus ? "+" : isSigned && space ? " " : "";
        if (alternate && base == 16 && magnitude != 0) prefix = upper ? "0X" : "0x";
        const std::size_t prefixLength = std::strlen(prefix);
        const std::size_t whole = prefixLength + leadingZeros + count;
        const std::size_t padding = width > whole ? width - whole : 0;
        // The 0 flag gives way to - and to a precision. For -42 with "%05d" the prefix is "-",
        // count 2, whole 3 and padding 2, so the zeros go between sign and digits: "-0042". With
        // "%5d" the spaces come first: "  -42".
        if (!left && !(zero && precision < 0)) put(' ', padding);
        for (const char* p = prefix; *p != '\0'; ++p) put(*p);
        if (!left && zero && precision < 0) put('0', padding);
        put('0', leadingZeros);
        while (count > 0) put(digits[--count]);
        if (left) put(' ', padding);
    }
    // The full length, even when the buffer cut the text, so a result of size or more tells the
    // caller it was truncated.
    return end(static_cast<int>(length));
}

}  // namespace hexaletra
