#pragma once
// Opens http and https addresses in a new browser tab (window.open, without a way back
// to this page); any other address is refused with a log line.

#include "platform/LinkOpener.h"

namespace hexaletra {

class Log;

class WebLinkOpener final : public LinkOpener {
public:
    explicit WebLinkOpener(Log& log) : log_(log) {}
    bool open(const std::string& url) override;

private:
    Log& log_;
};

}  // namespace hexaletra
