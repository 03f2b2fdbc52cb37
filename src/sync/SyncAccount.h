#pragma once
// The player's sync account: which database their progress syncs with and with which
// name and password, the sign-in that finds it, the sign-out that ends it, and the status
// the settings show, in the player's words. Outlives the game's scenes (the program owns it).
//
// Signing in, from what the player typed (a name, a password, an address):
//   - no address: the operator's CouchDB server (a setting of the program); an address
//     without a path: that server. The name and password are tried with POST /_session; a
//     name the server does not know is signed up (PUT /_users/org.couchdb.user:<name>,
//     which a CouchDB lets anyone do), and the database is the one CouchDB's per-user
//     databases make for that name, userdb-<hex of the name's UTF-8>.
//   - an address with a path: a database of the player's own (the name and password, when
//     given, its credentials); GET of it says whether it is there and takes them.
// The password goes only over https or to this machine; then it goes to the credential
// store and to the HTTP client for the database's address alone. Signing out forgets it,
// ends the sync and leaves the local progress (the save and its documents) as it is.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/CredentialStore.h"

namespace hexaletra {

class CouchSync;
class HttpClient;
class LocalDocuments;
class Log;
struct HttpResult;

class SyncAccount {
public:
    enum class Phase { SignedOut, SigningIn, SignedIn };

    // What the player typed in the form.
    struct Form {
        std::string name;
        std::string password;
        std::string address;  // empty: the operator's server
    };

    // `operatorServer`: the CouchDB server whose accounts the game offers (http(s), no
    // path); empty when there is none. `deviceSeed`: any text that differs between devices,
    // from which this device's id is made (and kept) once a sync first needs it.
    SyncAccount(HttpClient& http, CredentialStore& store, LocalDocuments& local, Log& log, std::string deviceSeed,
                std::string operatorServer);
    ~SyncAccount();
    SyncAccount(const SyncAccount&) = delete;
    SyncAccount& operator=(const SyncAccount&) = delete;

    // At start: the login the credential store keeps, if any (no request is sent: the sync
    // itself finds out whether it still holds).
    void resume();
    // A database the program's settings name, with its credentials (never stored).
    void useDatabase(const std::string& databaseUrl, const std::string& name, const std::string& password);
    void signIn(const Form& form);
    void signOut();

    Phase phase() const { return phase_; }
    const std::string& name() const { return login_.name; }
    const std::string& operatorServer() const { return operatorServer_; }
    // This device's id (for its checkpoint and its earlier-days record); made and kept in
    // the save at the first call.
    const std::string& device();
    // The running sync while signed in; nullptr otherwise.
    CouchSync* sync() const { return sync_.get(); }
    // Asks for a sync now, cutting a pause after a failure short (the page or window was
    // hidden, the connection came back); one running already is left to end.
    void nudge();

    // The status line: how the last sign-in or sync ended, in Spanish.
    const std::u16string& status() const { return status_; }

    // The local time as the status shows it ("07:42"); set by whoever has the clock.
    std::function<std::u16string()> clock;
    // The phase or the status changed.
    std::function<void()> onStatus;
    // A sync is possible from now on (signed in): the scene writes its documents and asks for one.
    std::function<void()> onSignedIn;
    // The server's changes made these local copies different (CouchSync::onChanged).
    std::function<void(const std::set<std::string>& ids)> onChanged;

    // The database CouchDB's per-user databases make for `name`: "userdb-" and the lower-case
    // hex of its UTF-8 bytes.
    static std::string userDatabase(const std::string& name);

private:
    void start(const StoredLogin& login, bool keep);
    void stop();
    void setStatus(std::u16string status);
    void refuse(std::u16string why);
    void sessionAnswered(const HttpResult& r);
    void signedUp(const HttpResult& r);
    void databaseAnswered(const HttpResult& r);
    void syncEnded(bool ok);
    std::u16string now() const;

    HttpClient& http_;
    CredentialStore& store_;
    LocalDocuments& local_;
    Log& log_;
    std::string seed_, device_, operatorServer_;
    Phase phase_ = Phase::SignedOut;
    StoredLogin login_;    // signed in, or being signed in
    bool keep_ = true;     // stored once signed in (not the settings' database)
    std::unique_ptr<CouchSync> sync_;
    std::u16string status_, lastGood_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::uint64_t attempt_ = 0;  // a sign-in's answers count only for the latest one
};

}  // namespace hexaletra
