/*
 * Finishes a share without any dialog: share() puts the text on the clipboard, has savedMessage()
 * word the notice from the path alone, then logs the outcome and shows the notice. The clipboard
 * result only decides whether a second sentence is added.
 */
#include "sdl/DesktopShareSheet.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"
#include "platform/Text.h"
#include "overlays/ShareNotice.h"

namespace hexaletra {

// Engine and log are held by reference, so both must outlive this object.
DesktopShareSheet::DesktopShareSheet(Engine& engine, Log& log, float noticeSeconds)
    : engine_(engine), log_(log), noticeSeconds_(noticeSeconds)
{
}

std::u16string DesktopShareSheet::savedMessage(const std::string& filePath, const char* home)
{
    // The notice names the folder, never the player's home: the whole path is in the log.
    std::u16string message = u"Imagen guardada en la carpeta de Hexaletra";
    // Paths are compared as text only: the disk is not read and symbolic links are not resolved.
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path().lexically_normal();
    if (home && *home) {
        // With home /home/u, /home/u/game/a.png gives "game", shown as ~/game; /srv/a.png gives
        // "../../srv", whose leading ".." keeps it out of the notice.
        const std::filesystem::path inside = folder.lexically_relative(std::filesystem::path(home).lexically_normal());
        if (inside == ".")
            message += u"\n~";
        else if (!inside.empty() && *inside.begin() != "..")
            message += u"\n" + fromUtf8((std::filesystem::path("~") / inside).generic_string());
    }
    return message;
}

void DesktopShareSheet::share(const std::string& filePath, const std::u16string& subject, const std::u16string& text,
                              const std::string& url)
{
    (void)subject;  // a desktop has no mail-style subject line to fill
    const std::string clip = toUtf8(text) + " " + url;
    const bool copied = SDL_SetClipboardText(clip.c_str()) == 0;
    const std::u16string saved = savedMessage(filePath, std::getenv("HOME"));
    if (copied) {
        log_.info("share: picture saved at " + filePath + "; text copied to the clipboard");
        showNotice(saved + u"\nTexto copiado al portapapeles");
    } else {
        // A refused clipboard does not end the share: the path is still logged and the notice
        // shown.
        log_.error(std::string("share: the clipboard refused the text: ") + SDL_GetError());
        log_.info("share: picture saved at " + filePath);
        showNotice(saved);
    }
}

void DesktopShareSheet::showNotice(const std::u16string& message)
{
    showShareNotice(engine_, message, noticeSeconds_);
}

}  // namespace hexaletra
