#pragma once
// The system share sheet: one file with a subject, a text and a URL.

#include <string>

namespace hexaletra {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(const std::string& filePath, const std::u16string& subject, const std::u16string& text,
                       const std::string& url) = 0;
};

}  // namespace hexaletra
