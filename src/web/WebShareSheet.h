#pragma once
// Sharing in the browser: the Web Share API with the PNG picture, the text and the web
// address where the browser can share files; elsewhere the picture is downloaded and the
// text and address go to the clipboard, and a short notice over the scene says so.

#include <string>

#include "platform/ShareSheet.h"

namespace hexaletra {

class Engine;
class Log;

class WebShareSheet final : public ShareSheet {
public:
    WebShareSheet(Engine& engine, Log& log, float noticeSeconds = 4.0f)
        : engine_(engine), log_(log), noticeSeconds_(noticeSeconds)
    {
    }

    // `filePath` names a picture written by WebSystem::writePng.
    void share(const std::string& filePath, const std::u16string& subject, const std::u16string& text,
               const std::string& url) override;

private:
    Engine& engine_;
    Log& log_;
    float noticeSeconds_;
};

}  // namespace hexaletra
