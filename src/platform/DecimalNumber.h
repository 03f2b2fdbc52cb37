#pragma once
// A decimal number's text to the nearest double, rounded correctly (halfway cases to even),
// with 64-bit integers and doubles alone. The C library's strtod computes in 128-bit floating
// point, which WebAssembly does not have: its software arithmetic and the reader were about
// 7 KB of the page's gzipped program, so the page reads its JSON numbers with this
// (src/web/WebStrtod.cpp puts it in the C library's place there).

namespace hexaletra {

// Reads [blanks][+|-]digits[.digits][(e|E)[+|-]digits], with at least one digit before or
// after the point, as strtod does (hexadecimal numbers, "inf" and "nan" are not read: no JSON
// text has them). `*end`, when `end` is given, gets the first character not read: `text`
// itself when no number starts there (and the value is 0). `*outOfRange` is set when the
// value is too large (±infinity) or too small for a double (±0).
double readDecimal(const char* text, const char** end = nullptr, bool* outOfRange = nullptr);

}  // namespace hexaletra
