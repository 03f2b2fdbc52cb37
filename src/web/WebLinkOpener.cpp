#include "web/WebLinkOpener.h"

#include <emscripten.h>

#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace hexaletra {

namespace {

EM_JS(int, hx_open_link, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

bool WebLinkOpener::open(const std::string& url)
{
    const std::string scheme = urlScheme(url);
    const bool web = (scheme == "http" || scheme == "https") && url.find_first_of(" \t\r\n\"<>\\") == std::string::npos;
    if (!web) {
        log_.error("link refused (only http and https addresses open): " + urlForLog(url));
        return false;
    }
    if (!hx_open_link(url.c_str())) {
        log_.error("link: the browser did not open " + urlForLog(url));
        return false;
    }
    return true;
}

}  // namespace hexaletra
