#pragma once
// Whole-file reads and writes of the content tool.

#include <string>

namespace hexaletra {

// False with a message for a folder, a missing file or one over 256 MB.
bool readFile(const std::string& path, std::string& text, std::string& error);
// Writes beside the target and renames, so a failed run never leaves half a file.
bool writeFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace hexaletra
