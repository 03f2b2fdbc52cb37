#pragma once
// The desktop log: normal lines to standard output (when verbose), error lines to standard error,
// each as written but for control characters (escaped) and passwords in addresses
// (taken out), and the last run's lines kept in a file.

#include <cstdio>
#include <string>

#include "platform/Log.h"

namespace hexaletra {

class DesktopLog final : public Log {
public:
    DesktopLog() = default;
    ~DesktopLog() override;
    DesktopLog(const DesktopLog&) = delete;
    DesktopLog& operator=(const DesktopLog&) = delete;

    // Starts keeping the lines in `path` (truncated); false when it cannot be written.
    bool keepIn(const std::string& path);
    void info(std::string_view line) override;
    // Normal lines reach standard output only when asked for (--verbose, HEXALETRA_VERBOSE=1);
    // the file keeps every line either way, and error lines always reach standard error.
    bool verbose = true;
    void error(std::string_view line) override;

private:
    void write(std::FILE* stream, const char* tag, std::string_view line);
    std::FILE* file_ = nullptr;
};

}  // namespace hexaletra
