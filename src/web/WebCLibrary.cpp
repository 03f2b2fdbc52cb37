// Two functions of the C library that the page's program has of its own (see
// docs/PERFORMANCE.md, "Under 200 KB"), linked into the program itself so that the C
// library's objects that hold them stay out.
//
// strtod: the C library's reads in 128-bit floating point, which WebAssembly computes in
// software (about 7 KB of the gzipped program); this one rounds as exactly with 64-bit
// integers (platform/DecimalNumber). nlohmann::json's reader calls strtod for every number
// with a point or an exponent, and for integers too large for 64 bits. The C library keeps
// six functions in that one object, so all six are here; nothing in the page calls the
// float and long double ones, which round through double.
//
// snprintf: the program formats integers and texts with it (nlohmann::json's escapes and
// messages, the C++ library's error texts, hexadecimal keys), never a float; the C library's
// float formatting was about 2 KB of the gzipped program (platform/PrintfFormat, which
// refuses a float conversion, is tested against the C library's snprintf).

#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/DecimalNumber.h"
#include "platform/PrintfFormat.h"

extern "C" {

double strtod(const char* text, char** end)
{
    const char* stop = text;
    bool outOfRange = false;
    const double value = hexaletra::readDecimal(text, &stop, &outOfRange);
    if (outOfRange) errno = ERANGE;
    if (end) *end = const_cast<char*>(stop);
    return value;
}

float strtof(const char* text, char** end) { return static_cast<float>(strtod(text, end)); }
long double strtold(const char* text, char** end) { return strtod(text, end); }
double strtod_l(const char* text, char** end, locale_t) { return strtod(text, end); }
float strtof_l(const char* text, char** end, locale_t) { return strtof(text, end); }
long double strtold_l(const char* text, char** end, locale_t) { return strtold(text, end); }

int snprintf(char* out, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int length = hexaletra::formatPrintf(out, size, format, args);
    va_end(args);
    if (length < 0) errno = EINVAL;
    return length;
}

}  // extern "C"
