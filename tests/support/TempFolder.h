/*
 * Ties a uniquely named folder to an object's lifetime: the constructor creates it, the destructor
 * deletes it with everything inside.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its contents.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace hexaletra::test {

class TempFolder {
public:
    TempFolder()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "hexaletra-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so templ holds the real path
        // only afterwards.
        if (!mkdtemp(templ.data())) std::abort();
        path_ = templ;
    }
    ~TempFolder()
    {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace hexaletra::test
