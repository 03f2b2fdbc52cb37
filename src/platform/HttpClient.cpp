/*
 * Works on URLs as plain text: encodes a part for use in one, cuts credentials out, looks for dot
 * segments and decides whether a password may go to a host. The functions keep no state between
 * calls. urlScheme() gives credentialsSafeTo() and serverOf() their first test; both then cut out
 * the authority and drop what stands before its last '@'. withoutUserInfo() scans for itself,
 * since its text may hold several addresses.
 */
#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace hexaletra {

std::string percentEncode(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: as a negative char, a byte such as 0xC3 would make hex[c >> 4]
    // read before the table. "é" in UTF-8, C3 A9, becomes "%C3%A9".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string urlScheme(const std::string& url)
{
    const auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

std::string withoutUserInfo(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Start of the text not yet copied. It moves past each "://" found, so the loop advances even
    // when nothing is cut.
    std::size_t from = 0;
    for (std::size_t mark = text.find("://"); mark != std::string_view::npos; mark = text.find("://", from)) {
        const std::size_t hostStart = mark + 3;
        // The authority ends where a path, query or fragment starts, or where the text moves on.
        std::size_t end = hostStart;
        while (end < text.size() && std::strchr("/?#\"'<> \t\r\n", text[end]) == nullptr) ++end;
        const std::size_t at = text.substr(hostStart, end - hostStart).rfind('@');
        out.append(text.substr(from, hostStart - from));
        from = at == std::string_view::npos ? hostStart : hostStart + at + 1;
    }
    out.append(text.substr(from));
    return out;
}

bool hasDotSegment(std::string_view url)
{
    std::size_t start = url.find("://");
    // Without a scheme the whole text counts as the path; with one, the path starts at the first
    // slash after the host.
    start = start == std::string_view::npos ? 0 : url.find('/', start + 3);
    if (start == std::string_view::npos) return false;
    const std::string_view path = url.substr(start, url.find_first_of("?#", start) - start);
    std::string segment;
    const auto isDots = [&segment] { return segment == "." || segment == ".."; };
    for (std::size_t i = 0; i <= path.size(); ++i) {
        char c = i < path.size() ? path[i] : '/';
        if (c == '%' && i + 2 < path.size()) {
            const char a = path[i + 1], b = static_cast<char>(std::tolower(static_cast<unsigned char>(path[i + 2])));
            if (a == '2' && b == 'e') c = '.';
            if (a == '2' && b == 'f') c = '/';
            if (a == '5' && b == 'c') c = '/';
            // Skips the two hex digits just decoded. Decoding happens once, so "%252e" stays
            // ordinary text.
            if (c != '%') i += 2;
        }
        if (c == '\\') c = '/';
        if (c != '/') {
            segment.push_back(c);
            continue;
        }
        if (isDots()) return true;
        segment.clear();
    }
    return false;
}

bool credentialsSafeTo(const std::string& url)
{
    const std::string scheme = urlScheme(url);
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    // The host: after the scheme and any user information, up to the port or the path.
    std::string authority = url.substr(url.find("://") + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host = authority;
    if (host.rfind('[', 0) == 0) {
        // Without a ']' find() returns npos, and npos + 1 is 0: the host comes out empty and is
        // refused below.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as four decimal numbers.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    std::size_t from = 0;
    // The <= gives a host ending in a dot one more, empty part, which is refused. Each part is
    // checked for length and digits before std::stoi, which therefore cannot throw.
    while (from <= host.size()) {
        const std::size_t dot = std::min(host.find('.', from), host.size());
        const std::string part = host.substr(from, dot - from);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) || std::stoi(part) > 255)
            return false;
        ++parts;
        from = dot + 1;
    }
    return parts == 4;
}

std::string serverOf(const std::string& url)
{
    const std::string scheme = urlScheme(url);
    if (scheme != "http" && scheme != "https") return {};
    std::string authority = url.substr(url.find("://") + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (authority.empty()) return {};
    return scheme + "://" + authority;
}

std::string urlForLog(const std::string& url)
{
    return withoutUserInfo(url);
}

}  // namespace hexaletra
