#include "services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace hexaletra {

DataFolderLock::DataFolderLock(const std::string& folder)
{
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // A symbolic link in its place is not followed: it would create or lock a file elsewhere.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        problem_ = path + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            busy_ = true;
        else
            problem_ = path + ": " + std::strerror(error);
        return;
    }
    fd_ = fd;
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor lets go of the lock
}

}  // namespace hexaletra
