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

void WebLog::info(std::string_view line) { hx_log(0, std::string(line).c_str()); }
void WebLog::error(std::string_view line) { hx_log(1, std::string(line).c_str()); }

}  // namespace hexaletra
