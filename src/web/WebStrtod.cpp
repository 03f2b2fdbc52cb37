// The page's strtod: the C library's reads in 128-bit floating point, which WebAssembly
// computes in software (about 7 KB of the gzipped program, see docs/PERFORMANCE.md); this one
// rounds as exactly with 64-bit integers (platform/DecimalNumber). nlohmann::json's reader
// calls strtod for every number with a point or an exponent, and for integers too large
// for 64 bits. The C library keeps all six functions in one object, so all six are here:
// linked into the page's program itself, they leave that object out. Nothing in the page
// calls the float and long double ones; they round through double.

#include <cerrno>
#include <clocale>
#include <cstdlib>

#include "platform/DecimalNumber.h"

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

}  // extern "C"
