/*
 * Reads a whole file into memory up to a size limit, and replaces a file by way of a temporary
 * one; both report failure as false with a message naming the path.
 */
#include "content/TextFiles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hexaletra {

namespace {

constexpr std::uintmax_t maxInput = 256u << 20;

}  // namespace

// Sets text only after the whole file is read, so a failed read leaves the caller's string as it
// was.
bool readFile(const std::string& path, std::string& text, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read " + path + ": it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream s;
    char buf[1 << 16];
    // The last block is usually short and makes read fail, yet gcount still holds its bytes;
    // without the second condition the end of the file would be lost.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        s.write(buf, in.gcount());
        if (static_cast<std::uintmax_t>(s.tellp()) > maxInput) {
            error = path + " is larger than " + std::to_string(maxInput >> 20) + " MB";
            return false;
        }
    }
    text = s.str();
    return true;
}

bool writeFile(const std::string& path, const std::string& text, std::string& error)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        o << text;
        // Closing flushes the buffer, so a full disk shows in the stream's state before the rename
        // replaces the target.
        o.close();
        if (!o) {
            error = "cannot write " + temp;
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace hexaletra
