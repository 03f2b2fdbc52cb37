#pragma once
// Opens an address in the system browser or store. Returns false when refused.

#include <string>

namespace hexaletra {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const std::string& url) = 0;
    // Housekeeping once a frame on the main thread (a desktop opener reaps its helpers).
    virtual void poll() {}
};

}  // namespace hexaletra
