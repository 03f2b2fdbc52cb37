#pragma once
// One game at a time on a data folder: an exclusive lock (flock) on "hexaletra.lock" in
// the folder, held while this object lives. The system lets go of it when the process
// ends, however it ends, so a killed game leaves no stale lock behind.

#include <string>

namespace hexaletra {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "hexaletra.lock";

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Another process (or another lock in this one) holds the folder.
    bool busy() const { return busy_; }
    // Neither held nor busy: the lock file could not be opened or locked (a read-only
    // folder, a folder or a symbolic link where the file goes); why, for a log line.
    const std::string& problem() const { return problem_; }
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    bool busy_ = false;
    std::string problem_;
};

}  // namespace hexaletra
