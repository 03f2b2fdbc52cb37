#pragma once
// The developer log: two kinds of line, normal and error, UTF-8 text.

#include <string>
#include <string_view>

namespace hexaletra {

// `text` with its control characters written out: "\n", "\t", "\x1b", "\u009b" for the
// C1 controls and "\xff" for a byte that is no UTF-8. Nothing of it can move a
// terminal's cursor, change its title or start a line of its own.
std::string escapeControls(std::string_view text);
// A line for a log or a terminal: control characters escaped and the user name and
// password of every address taken out.
std::string printableLine(std::string_view text);

class Log {
public:
    virtual ~Log() = default;
    virtual void info(std::string_view line) = 0;
    virtual void error(std::string_view line) = 0;
};

}  // namespace hexaletra
