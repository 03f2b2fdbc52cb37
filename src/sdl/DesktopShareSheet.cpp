#include "sdl/DesktopShareSheet.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "services/OverlayPanels.h"

namespace hexaletra {

namespace {

// Removes its notice once the notice's time is up; dies with the scene like the notice.
class NoticeTimer final : public Component {
public:
    explicit NoticeTimer(float seconds) : left_(seconds) {}
    void step(float frameTime) override
    {
        left_ -= frameTime;
        if (left_ <= 0.0f) engine().destroy(object());
    }

private:
    float left_;
};

}  // namespace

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
    SceneObject& root = engine_.root();
    if (SceneObject* old = root.find(kNoticeName)) engine_.destroy(old);
    SceneObject* notice = overlay::box(root, kNoticeName, {0.5f, 1.0f}, {0.0f, -190.0f}, {1000.0f, 220.0f},
                                       overlay::kInk, 28.0f);
    notice->image()->raycastTarget = false;  // a notice only; presses go to the scene
    overlay::text(*notice, kNoticeTextName, message, 42.0f, overlay::kPaper);
    notice->addComponent<NoticeTimer>(noticeSeconds_);
}

}  // namespace hexaletra
