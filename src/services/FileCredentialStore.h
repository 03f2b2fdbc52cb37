#pragma once
// The desktop's credential store: one file in the data folder (credentials.json), which
// only its owner may read or write (0600). It is written as a new file made with those
// permissions (never readable by others, not even for a moment) and renamed over the old
// one, so a kill leaves the old login or the new one. A file that others may read is made
// owner-only when it is read; one that is not a regular file of this user is not read.

#include <string>

#include "platform/CredentialStore.h"

namespace hexaletra {

class Log;

class FileCredentialStore final : public CredentialStore {
public:
    FileCredentialStore(const std::string& folder, Log& log);

    std::optional<StoredLogin> load() override;
    bool store(const StoredLogin& login) override;
    void forget() override;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    Log& log_;
};

}  // namespace hexaletra
