#pragma once
// Where the player's sync account is kept between runs: the address their progress syncs
// with, the name and the password. The platform's credential store where there is one; on
// the desktop a file of the data folder that only its owner may read; in the browser the
// page's IndexedDB. None of it goes into the save file or into a log line.

#include <optional>
#include <string>

namespace hexaletra {

struct StoredLogin {
    std::string server;    // the CouchDB server the account is on (its _users); empty for a database of the player's own
    std::string database;  // the database synced with, without credentials
    std::string name;
    std::string password;
    bool operator==(const StoredLogin&) const = default;
};

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // The login kept; nothing when none is (or it cannot be read: the backend says why in the log).
    virtual std::optional<StoredLogin> load() = 0;
    // Keeps `login` in place of any other; false when it could not be kept.
    virtual bool store(const StoredLogin& login) = 0;
    // Forgets the login kept.
    virtual void forget() = 0;
};

// The login as the text the backends keep (JSON), and back; nothing, with the reason in
// `why`, for a text that is not one.
std::string loginText(const StoredLogin& login);
std::optional<StoredLogin> loginFromText(const std::string& text, std::string* why = nullptr);

}  // namespace hexaletra
