#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace hexaletra {

std::string urlScheme(const std::string& url)
{
    const auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

std::string urlForLog(const std::string& url)
{
    const auto start = url.find("://");
    if (start == std::string::npos) return url;
    const std::size_t hostStart = start + 3;
    const std::size_t authorityEnd = url.find_first_of("/?#", hostStart);
    const std::size_t at = url.rfind('@', authorityEnd == std::string::npos ? url.size() : authorityEnd);
    if (at == std::string::npos || at < hostStart) return url;
    return url.substr(0, hostStart) + url.substr(at + 1);
}

}  // namespace hexaletra
