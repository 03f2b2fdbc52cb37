/*
 * Keeps one login in a file on disk, passing it through loginText() on the way out and
 * loginFromText() on the way in. load() opens the path once and makes its checks and its read on
 * that descriptor. store() fills a ".new" sibling and renames it over the real path, and forget()
 * unlinks both names. The serialized text is wiped in both directions as soon as it has been used.
 */
#include "services/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"

namespace hexaletra {

namespace {

// Compared with the size before the buffer is made, so a huge file never sizes an allocation;
// exactly 65536 bytes still pass.
constexpr off_t kLargest = 64 * 1024;

std::string problem() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& text)
{
    // write() may take less than it is offered: if 60 of 100 bytes go out, the next turn offers
    // the 40 from offset 60. An interrupted call is repeated, and empty text succeeds without a
    // write.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Zeroes the copy of a secret before its memory is given back.
void wipe(std::string& text)
{
    // Through a volatile pointer the stores must happen, though nobody reads the memory again.
    // clear() comes last because the loop needs the size.
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) p[i] = 0;
    text.clear();
}

}  // namespace

FileCredentialStore::FileCredentialStore(const std::string& folder, Log& log)
    : path_((std::filesystem::path(folder) / "credentials.json").string()), log_(log)
{
}

std::optional<StoredLogin> FileCredentialStore::load()
{
    // O_NONBLOCK keeps a FIFO at this path from blocking the open; O_NOFOLLOW makes a symbolic
    // link fail.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // No file is the ordinary signed-out state, so it is not logged.
        if (errno != ENOENT) log_.error("Credentials: cannot open " + path_ + " (" + problem() + "); signed out");
        return std::nullopt;
    }
    struct stat st {};
    std::optional<StoredLogin> login;
    // Asked of the descriptor, not the path, so the file checked is the file read even if the name
    // is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        log_.error("Credentials: " + path_ + " is not a file of this user; not read, signed out");
    } else if (st.st_size > kLargest) {
        log_.error("Credentials: " + path_ + " is too large to be a login; not read, signed out");
    } else {
        // The mask picks the group and other bits: 0644 gives 044 and is tightened, 0600 gives 0.
        // If tightening fails, the login is still read.
        if ((st.st_mode & 077) != 0) {
            // Someone loosened it: owner-only again before anything is read from it.
            if (::fchmod(fd, 0600) == 0)
                log_.error("Credentials: " + path_ + " could be read by others; it is owner-only again");
            else
                log_.error("Credentials: " + path_ + " can be read by others and cannot be made owner-only (" +
                           problem() + ")");
        }
        std::string text(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // A file that shrank after fstat(), or a read error, leaves fewer bytes than planned; the
        // unused zeros are cut off before parsing.
        text.resize(got);
        std::string why;
        login = loginFromText(text, &why);
        if (!login) log_.error("Credentials: " + path_ + " is not a login (" + why + "); left as it is, signed out");
        wipe(text);
    }
    ::close(fd);
    return login;
}

bool FileCredentialStore::store(const StoredLogin& login)
{
    const std::string fresh = path_ + ".new";
    ::unlink(fresh.c_str());  // a leftover of a write cut short
    // Made owner-only by open() itself: there is no moment when the file is readable by others.
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        log_.error("Credentials: cannot create " + fresh + " (" + problem() + ")");
        return false;
    }
    std::string text = loginText(login);
    // A umask may have taken more away; never less than the owner's read and write.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    wipe(text);
    // close() can report a late write error, so it counts before the rename puts the new file in
    // place.
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(fresh.c_str(), path_.c_str()) != 0) ok = false;
    if (!ok) {
        log_.error("Credentials: cannot write " + path_ + " (" + problem() + ")");
        ::unlink(fresh.c_str());
        return false;
    }
    // The rename itself survives a power cut once the folder is on disk.
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    // The parent path is empty when the store was made with an empty folder name; "." stands for
    // it. A failure here does not change the result.
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void FileCredentialStore::forget()
{
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
        log_.error("Credentials: cannot remove " + path_ + " (" + problem() + ")");
    ::unlink((path_ + ".new").c_str());
}

}  // namespace hexaletra
