#include "platform/Json.h"

#include <utility>

namespace hexaletra {

int jsonNesting(std::string_view text, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return deepest;
            }
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

nlohmann::json parseJson(std::string_view text, std::string* error)
{
    const auto refuse = [error](std::string why) {
        if (error) *error = std::move(why);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    };
    // The parser takes a NUL for the end of the text, so whatever follows one would go
    // unread; a JSON text holds none (not even inside a string, where it is escaped).
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return refuse("not JSON: a NUL byte at offset " + std::to_string(nul));
    if (jsonNesting(text) > kMaxJsonDepth)
        return refuse("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        // What nlohmann::json::parse does without a callback, written out with the
        // library's own parser and value builder: parse() chooses at run time between the
        // builder with a callback and the one without, so calling it links both (about
        // 9 KB of the page's program), and sax_parse() links the binary formats' readers.
        auto input = nlohmann::detail::input_adapter(text.begin(), text.end());
        nlohmann::json value;
        nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder(value, true);
        nlohmann::detail::parser<nlohmann::json, decltype(input)>(std::move(input)).sax_parse(&builder, true);
        return value;
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without its tag.
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        return refuse("not JSON: " + what);
    }
}

}  // namespace hexaletra
