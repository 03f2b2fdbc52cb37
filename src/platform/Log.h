#pragma once
// The developer log: two kinds of line, normal and error, UTF-8 text.

#include <string_view>

namespace hexaletra {

class Log {
public:
    virtual ~Log() = default;
    virtual void info(std::string_view line) = 0;
    virtual void error(std::string_view line) = 0;
};

}  // namespace hexaletra
