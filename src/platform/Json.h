#pragma once
// JSON that comes from outside the program (a content file, a server's answer): parsed
// only when its nesting stays shallow, so that no later walk, copy or comparison of the
// value recurses deeper than kMaxJsonDepth.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hexaletra {

// Arrays and objects inside each other; real documents use three or four levels.
constexpr int kMaxJsonDepth = 64;

// How deep arrays and objects nest in `text`, in one pass without recursion (strings are
// skipped); the count stops as soon as it passes `limit`.
int jsonNesting(std::string_view text, int limit = kMaxJsonDepth);

// The value of `text`; a discarded value, with the reason in `error` ("not JSON: ...",
// "nested deeper than 64 levels"), when it is not JSON or nests deeper than kMaxJsonDepth.
nlohmann::json parseJson(std::string_view text, std::string* error = nullptr);

}  // namespace hexaletra
