#include "sdl/DesktopShareSheet.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/Text.h"
#include "overlays/ShareNotice.h"

namespace hexaletra {

DesktopShareSheet::DesktopShareSheet(Engine& engine, Log& log, float noticeSeconds)
    : engine_(engine), log_(log), noticeSeconds_(noticeSeconds)
{
}

void DesktopShareSheet::share(const std::string& filePath, const std::u16string& subject, const std::u16string& text,
                              const std::string& url)
{
    (void)subject;  // a desktop has no mail-style subject line to fill
    const std::string clip = toUtf8(text) + " " + url;
    const bool copied = SDL_SetClipboardText(clip.c_str()) == 0;
    if (copied) {
        log_.info("share: picture saved at " + filePath + "; text copied to the clipboard");
        showNotice(u"Imagen guardada en " + fromUtf8(filePath) + u"\nTexto copiado al portapapeles");
    } else {
        log_.error(std::string("share: the clipboard refused the text: ") + SDL_GetError());
        log_.info("share: picture saved at " + filePath);
        showNotice(u"Imagen guardada en " + fromUtf8(filePath));
    }
}

void DesktopShareSheet::showNotice(const std::u16string& message)
{
    showShareNotice(engine_, message, noticeSeconds_);
}

}  // namespace hexaletra
