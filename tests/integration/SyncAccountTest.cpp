// The player's sync account against PouchDB Server on loopback, as CouchDB's _users and
// _session serve it: a new name signs up and syncs with its per-user database, a second
// device signs in to the same one, a wrong password or a missing database is refused with
// nothing kept, a sign-out forgets the login and leaves the progress, and a failing sync
// says why in the player's words. Refusals that must send nothing are checked on a client
// that records its requests.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Servers.h"
#include "puzzle/ProgressDocuments.h"
#include "services/CurlHttpClient.h"
#include "support/DayDocuments.h"
#include "support/Doubles.h"
#include "sync/CouchSync.h"
#include "sync/LocalDocuments.h"
#include "sync/SyncAccount.h"

using namespace hexaletra;

namespace {

const std::string kPassword = "c0ntraseña secreta";

struct MemoryCredentials final : CredentialStore {
    std::optional<StoredLogin> kept;
    int stores = 0;
    std::optional<StoredLogin> load() override { return kept; }
    bool store(const StoredLogin& login) override
    {
        ++stores;
        kept = login;
        return true;
    }
    void forget() override { kept.reset(); }
};

// One device of the player: its save, copies, HTTP client, credential store and account.
struct Device {
    explicit Device(const std::string& server, const std::string& name = "phone")
        : http(&log), account(http, credentials, local, log, name, server)
    {
        account.clock = [] { return std::u16string(u"07:42"); };
    }
    test::CapturingLog log;
    test::MemorySaveFile save;
    LocalDocuments local{save, log};
    CurlHttpClient http;
    MemoryCredentials credentials;
    SyncAccount account;

    bool until(const std::function<bool()>& condition, double seconds = 20)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool signIn(const SyncAccount::Form& form)
    {
        account.signIn(form);
        return until([this] { return account.phase() != SyncAccount::Phase::SigningIn; });
    }
    // One sync to its end: true when it ended well.
    bool synced()
    {
        if (!account.sync()) return false;
        account.sync()->request();
        until([this] { return account.sync()->state() != CouchSync::State::Running; });
        return account.sync()->state() == CouchSync::State::Idle;
    }
};

struct SignIn : ::testing::Test {
    test::PouchServer server;
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        // PouchDB Server makes no per-user databases: ana's is made as an operator would.
        ASSERT_EQ(test::rawRequest(server.port(), "PUT", "/userdb-616e61").status, 201);
    }
};

}  // namespace

TEST_F(SignIn, ANewNameSignsUpAndSyncsAndASecondDeviceSignsInToTheSameDatabase)
{
    Device phone(server.url());
    ASSERT_TRUE(phone.signIn({"ana", kPassword, ""}));
    ASSERT_EQ(phone.account.phase(), SyncAccount::Phase::SignedIn) << toUtf8(phone.account.status());
    EXPECT_EQ(test::rawRequest(server.port(), "GET", "/_users/org.couchdb.user%3Aana").status, 200)
        << "signed up in _users";
    const std::string database = server.url() + "/userdb-616e61";
    ASSERT_TRUE(phone.credentials.kept);
    EXPECT_EQ(*phone.credentials.kept, (StoredLogin{server.url(), database, "ana", kPassword}));

    phone.local.change("day:20260101", ProgressDocuments::toJson(test::dayDocument("20260101", {u"CASA"})));
    ASSERT_TRUE(phone.synced()) << phone.account.sync()->lastError();
    EXPECT_EQ(phone.account.status(), u"Sincronizado a las 07:42.");

    // The laptop: the same name and password, on an address typed with a slash at its end.
    Device laptop(server.url(), "laptop");
    ASSERT_TRUE(laptop.signIn({"ana", kPassword, server.url() + "/"}));
    ASSERT_EQ(laptop.account.phase(), SyncAccount::Phase::SignedIn) << toUtf8(laptop.account.status());
    EXPECT_EQ(laptop.credentials.kept->database, database);
    ASSERT_TRUE(laptop.synced());
    EXPECT_TRUE(laptop.local.get("day:20260101")) << "the phone's day came down";

    // A restart finds the login kept and syncs without signing in again.
    SyncAccount again(laptop.http, laptop.credentials, laptop.local, laptop.log, "laptop", server.url());
    again.resume();
    EXPECT_EQ(again.phase(), SyncAccount::Phase::SignedIn);
    ASSERT_NE(again.sync(), nullptr);

    for (const Device* d : {&phone, &laptop})
        for (const auto& line : d->log.lines) EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
}

TEST_F(SignIn, ARefusedSignInKeepsNothingAndSaysWhy)
{
    Device first(server.url());
    ASSERT_TRUE(first.signIn({"ana", kPassword, ""}));
    ASSERT_EQ(first.account.phase(), SyncAccount::Phase::SignedIn);

    const struct {
        const char* what;
        SyncAccount::Form form;
        std::u16string status;
    } cases[] = {
        {"the wrong password of a known name", {"ana", "no es esta", ""}, u"Ese nombre ya existe y la contraseña no es la suya."},
        {"a database that is not there", {"", "", server.url() + "/userdb-6e6164696521"}, u"En esa dirección no hay ninguna base de datos."},
        {"a database with the wrong password", {"ana", "mala", server.url() + "/userdb-616e61"},
         u"La base de datos no acepta ese nombre o esa contraseña."},
        {"a server that is not listening", {"ana", kPassword, "http://127.0.0.1:" + std::to_string(test::freeLoopbackPort())},
         u"No hay conexión con el servidor. Prueba otra vez más tarde."},
    };
    for (const auto& c : cases) {
        Device device(server.url());
        ASSERT_TRUE(device.signIn(c.form)) << c.what;
        EXPECT_EQ(device.account.phase(), SyncAccount::Phase::SignedOut) << c.what;
        EXPECT_EQ(device.account.status(), c.status) << c.what << ": " << toUtf8(device.account.status());
        EXPECT_EQ(device.credentials.stores, 0) << c.what;
        EXPECT_EQ(device.account.sync(), nullptr) << c.what;
    }
}

TEST_F(SignIn, SigningOutForgetsTheLoginAndKeepsTheProgressAndAFailingSyncSaysWhy)
{
    Device phone(server.url());
    ASSERT_TRUE(phone.signIn({"ana", kPassword, ""}));
    phone.local.change("day:20260101", ProgressDocuments::toJson(test::dayDocument("20260101", {u"CASA"})));
    ASSERT_TRUE(phone.synced());

    // The server goes away: the sync fails, says so in Spanish and waits to try again.
    server.stop();
    phone.local.change("day:20260102", ProgressDocuments::toJson(test::dayDocument("20260102", {u"MESA"})));
    EXPECT_FALSE(phone.synced());
    EXPECT_EQ(phone.account.status(),
              u"No se pudo sincronizar a las 07:42: no hay conexión. Se volverá a intentar. Última vez: 07:42.");

    phone.account.signOut();
    EXPECT_EQ(phone.account.phase(), SyncAccount::Phase::SignedOut);
    EXPECT_EQ(phone.account.sync(), nullptr);
    EXPECT_FALSE(phone.credentials.kept) << "the login is forgotten";
    EXPECT_EQ(phone.local.ids().size(), 2u) << "the progress stays";
    EXPECT_TRUE(phone.local.get("day:20260102")->dirty) << "and what was not sent yet waits for the next sign-in";
}

// What must not leave the device: each refusal is told before any request is sent.
TEST(SignInRefusals, NothingIsSentForAFormThatCannotBeSignedIn)
{
    const struct {
        const char* what;
        std::string operatorServer;
        SyncAccount::Form form;
        std::u16string status;
    } cases[] = {
        {"a password in the clear to another host", "", {"ana", "pw", "http://couch.example.org"},
         u"La contraseña solo viaja cifrada: usa una dirección https://."},
        {"the operator's server in the clear", "http://couch.example.org", {"ana", "pw", ""},
         u"La contraseña solo viaja cifrada: usa una dirección https://."},
        {"a database in the clear with a password", "", {"ana", "pw", "http://couch.example.org/mine"},
         u"La contraseña solo viaja cifrada: usa una dirección https://."},
        {"no address and no server of the game's", "", {"ana", "pw", ""},
         u"Escribe la dirección de tu servidor o de tu base de datos."},
        {"no password for a server", "https://couch.example.org", {"ana", "", ""}, u"Escribe tu nombre y tu contraseña."},
        {"a name with a colon", "https://couch.example.org", {"an:a", "pw", ""},
         u"El nombre no puede llevar «:» ni empezar por «_»."},
        {"a name CouchDB keeps for itself", "https://couch.example.org", {"_admin", "pw", ""},
         u"El nombre no puede llevar «:» ni empezar por «_»."},
        {"credentials in the address", "", {"", "", "https://ana:pw@couch.example.org/mine"},
         u"Escribe el nombre y la contraseña en sus casillas, no en la dirección."},
        {"not a web address", "", {"ana", "pw", "couch.example.org"}, u"La dirección debe empezar por https://."},
    };
    for (const auto& c : cases) {
        test::CapturingLog log;
        test::MemorySaveFile save;
        LocalDocuments local{save, log};
        test::FakeHttpClient http;
        MemoryCredentials credentials;
        SyncAccount account(http, credentials, local, log, "phone", c.operatorServer);
        account.signIn(c.form);
        EXPECT_EQ(account.phase(), SyncAccount::Phase::SignedOut) << c.what;
        EXPECT_EQ(account.status(), c.status) << c.what << ": " << toUtf8(account.status());
        EXPECT_TRUE(http.requests.empty()) << c.what << ": " << http.requests.front();
        EXPECT_EQ(credentials.stores, 0) << c.what;
    }
}
