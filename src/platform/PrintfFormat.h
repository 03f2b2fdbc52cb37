#pragma once
// printf's formatting of integers, characters and texts, as vsnprintf writes them, without
// its floating point: the page's program formats with this (src/web/WebCLibrary.cpp puts
// it in snprintf's place there), since nothing in it prints a float with printf and the C
// library's float formatting was about 4 KB of the gzipped program.

#include <cstdarg>
#include <cstddef>

namespace hexaletra {

// Flags (- 0 + space #), width and precision (digits or *), the lengths hh h l ll z j t and
// the conversions d i u o x X c s and %. A conversion beyond those (a float's e f g a, n, p,
// wide characters) ends the text there and returns -1. Otherwise the length of the whole
// text, of which `size` - 1 characters at most are written, then a NUL (when `size` > 0).
int formatPrintf(char* out, std::size_t size, const char* format, std::va_list args);

}  // namespace hexaletra
