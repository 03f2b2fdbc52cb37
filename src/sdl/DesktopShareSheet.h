#pragma once
// The desktop's share sheet: the picture stays where the game wrote it, the text and
// the web address go to the clipboard, and the player is told both in a log line (with
// the picture's whole path) and in a short notice over the scene (naming its folder).

#include <string>

#include "platform/ShareSheet.h"
#include "overlays/ShareNotice.h"

namespace hexaletra {

class Engine;
class Log;

class DesktopShareSheet final : public ShareSheet {
public:
    DesktopShareSheet(Engine& engine, Log& log, float noticeSeconds = 4.0f);

    void share(const std::string& filePath, const std::u16string& subject, const std::u16string& text,
               const std::string& url) override;

    // What the notice says of the picture: the game's folder by name, and where that folder
    // lies under `home` (as "~/..."); a folder elsewhere is named only.
    static std::u16string savedMessage(const std::string& filePath, const char* home);

    static constexpr const char* kNoticeName = kShareNoticeName;
    static constexpr const char* kNoticeTextName = kShareNoticeTextName;

private:
    void showNotice(const std::u16string& message);

    Engine& engine_;
    Log& log_;
    float noticeSeconds_;
};

}  // namespace hexaletra
