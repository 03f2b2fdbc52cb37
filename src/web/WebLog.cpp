#include "web/WebLog.h"

#include <emscripten.h>

#include <string>

namespace hexaletra {

namespace {

EM_JS(void, hx_log, (int isError, const char* text), {
    const line = UTF8ToString(text);
    const page = globalThis.hexaletraPage;
    if (page && page.keepLogLine) page.keepLogLine(isError ? "error" : "info", line);
    if (isError) console.error(line); else console.log(line);
});

}  // namespace

// As on the desktop, a line from outside (a server's error text, an address) reaches the
// console and the page's kept lines with its control characters written out and without
// the passwords of addresses.
void WebLog::info(std::string_view line) { hx_log(0, printableLine(line).c_str()); }
void WebLog::error(std::string_view line) { hx_log(1, printableLine(line).c_str()); }

}  // namespace hexaletra
