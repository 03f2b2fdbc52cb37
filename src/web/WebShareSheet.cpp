#include "web/WebShareSheet.h"

#include <emscripten.h>

#include "platform/Log.h"
#include "platform/Text.h"
#include "overlays/ShareNotice.h"

namespace hexaletra {

namespace {

// 1: handed to the system's share sheet; 0: downloaded and copied instead; -1: no picture.
EM_JS(int, hx_share, (const char* path, const char* subject, const char* text, const char* url), {
    return globalThis.hexaletraPage.share(UTF8ToString(path), UTF8ToString(subject), UTF8ToString(text),
                                          UTF8ToString(url));
});

}  // namespace

void WebShareSheet::share(const std::string& filePath, const std::u16string& subject, const std::u16string& text,
                          const std::string& url)
{
    const int how = hx_share(filePath.c_str(), toUtf8(subject).c_str(), toUtf8(text).c_str(), url.c_str());
    if (how == 1) {
        log_.info("share: the picture and the text went to the share sheet");
    } else if (how == 0) {
        log_.info("share: picture downloaded as hexaletra.png; text copied to the clipboard");
        showShareNotice(engine_, u"Imagen descargada\nTexto copiado al portapapeles", noticeSeconds_);
    } else {
        log_.error("share: no picture at " + filePath);
    }
}

}  // namespace hexaletra
