#include "services/DesktopLog.h"

namespace hexaletra {

DesktopLog::~DesktopLog()
{
    if (file_) std::fclose(file_);
}

bool DesktopLog::keepIn(const std::string& path)
{
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void DesktopLog::write(std::FILE* stream, const char* tag, std::string_view text)
{
    // Lines repeat what came from outside (a server's answer, a document's addresses): no
    // control character reaches the terminal or the file, and no address keeps its password.
    const std::string line = printableLine(text);
    if (stream) {
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fputc('\n', stream);
        std::fflush(stream);
    }
    if (file_) {
        std::fputs(tag, file_);
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
}

void DesktopLog::info(std::string_view line) { write(verbose ? stdout : nullptr, "", line); }
void DesktopLog::error(std::string_view line) { write(stderr, "ERROR ", line); }

}  // namespace hexaletra
