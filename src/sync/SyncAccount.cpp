/*
 * Turns a typed login, a stored one or one from the settings into a running CouchSync, and tells
 * how it goes in a Spanish status line. signIn checks the form, sends a request and hands the
 * answer to a handler that ends in refuse or start; a 401 from a server leads through a sign-up
 * request first. resume and useDatabase go to start without a request of their own. login_ carries
 * the attempt's data between these steps, while attempt_, phase_ and alive_ decide whether a late
 * answer still counts.
 */
#include "sync/SyncAccount.h"

#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "sync/CouchSync.h"
#include "sync/LocalDocuments.h"

namespace hexaletra {

namespace {

std::string withoutTrailingSlashes(std::string url)
{
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Whether the address names a server (nothing after its host but slashes), not a database.
bool isServerAddress(const std::string& url)
{
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const auto path = url.find_first_of("/?#", scheme + 3);
    return path == std::string::npos || url.find_first_not_of('/', path) == std::string::npos;
}

}  // namespace

SyncAccount::SyncAccount(HttpClient& http, CredentialStore& store, LocalDocuments& local, Log& log,
                         std::string deviceSeed, std::string operatorServer)
    : http_(http), store_(store), local_(local), log_(log), seed_(std::move(deviceSeed)),
      operatorServer_(withoutTrailingSlashes(std::move(operatorServer)))
{
    status_ = u"Tu progreso se queda en este dispositivo.";
}

// Late HTTP answers find the token false or expired and leave the object alone. alive_ is declared
// after sync_, so it is released first, and the sync's callbacks see it expired while sync_ is
// being destroyed.
SyncAccount::~SyncAccount() { *alive_ = false; }

const std::string& SyncAccount::device()
{
    if (device_.empty()) device_ = local_.device(seed_);
    return device_;
}

std::string SyncAccount::userDatabase(const std::string& name)
{
    static const char* hex = "0123456789abcdef";
    std::string out = "userdb-";
    // Each byte gives two digits, high half first: "ana" is the bytes 61 6e 61 and becomes
    // userdb-616e61. The type is unsigned so that bytes above 127 do not give a negative index.
    for (unsigned char c : name) {
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
    }
    return out;
}

std::u16string SyncAccount::now() const { return clock ? clock() : std::u16string(); }

// onStatus announces phase changes too, so callers set phase_ before they call this.
void SyncAccount::setStatus(std::u16string status)
{
    status_ = std::move(status);
    if (onStatus) onStatus();
}

void SyncAccount::resume()
{
    const std::optional<StoredLogin> kept = store_.load();
    if (!kept) return;
    if (!credentialsSafeTo(kept->database) && !kept->password.empty()) {
        // Never sent in the clear, even when the store says so.
        log_.error("Sync: the kept login is for an address that is neither https nor this machine; not used");
        return;
    }
    // The login came from the store, so it is not written there again.
    start(*kept, false);
}

void SyncAccount::useDatabase(const std::string& databaseUrl, const std::string& name, const std::string& password)
{
    StoredLogin login{"", withoutTrailingSlashes(databaseUrl), name, password};
    if (!name.empty() && !credentialsSafeTo(login.database)) {
        log_.error("Sync: the name and password go only over https or to this machine; syncing without them");
        login.name.clear();
        login.password.clear();
    }
    // Stops start from storing this login, and signOut from erasing one that the store holds from
    // an earlier sign-in.
    keep_ = false;
    start(login, false);
}

void SyncAccount::refuse(std::u16string why)
{
    log_.info("Sync: the sign-in did not go through");
    // login_ is emptied, password included, so callers take what they need from it first:
    // databaseAnswered clears the client's credentials before it comes here.
    phase_ = Phase::SignedOut;
    login_ = {};
    setStatus(std::move(why));
}

void SyncAccount::signIn(const Form& form)
{
    if (phase_ == Phase::SigningIn) return;
    // The running sync ends before the form is checked, so a refused form leaves the player signed
    // out. This has to come while login_ still names the old database, whose credentials stop
    // clears.
    stop();
    ++attempt_;
    const std::string address = withoutTrailingSlashes(form.address.empty() ? operatorServer_ : form.address);
    if (address.empty()) return refuse(u"Escribe la dirección de tu servidor o de tu base de datos.");
    if (urlScheme(address) != "http" && urlScheme(address) != "https")
        return refuse(u"La dirección debe empezar por https://.");
    if (withoutUserInfo(address) != address)
        return refuse(u"Escribe el nombre y la contraseña en sus casillas, no en la dirección.");
    const bool server = isServerAddress(address);
    if (server && (form.name.empty() || form.password.empty()))
        return refuse(u"Escribe tu nombre y tu contraseña.");
    // An empty name gets this far only with a database address, which may need no login.
    if (form.name.find(':') != std::string::npos || (!form.name.empty() && form.name[0] == '_'))
        return refuse(u"El nombre no puede llevar «:» ni empezar por «_».");
    if (!form.password.empty() && !credentialsSafeTo(address))
        return refuse(u"La contraseña solo viaja cifrada: usa una dirección https://.");

    phase_ = Phase::SigningIn;
    keep_ = true;
    login_ = StoredLogin{server ? address : "", server ? address + "/" + userDatabase(form.name) : address, form.name,
                         form.password};
    setStatus(u"Entrando…");
    log_.info("Sync: signing in " + std::string(server ? "on " : "to ") + urlForLog(address));
    std::weak_ptr<bool> alive = alive_;
    const std::uint64_t attempt = attempt_;
    // Wraps a handler so that it runs only while the object lives, attempt_ has not moved on and
    // the sign-in is still open. The token comes first in the test because the members may be read
    // only if it holds.
    const auto answer = [this, alive, attempt](void (SyncAccount::*then)(const HttpResult&)) {
        return [this, alive, attempt, then](const HttpResult& r) {
            const auto token = alive.lock();
            if (!token || !*token || attempt != attempt_ || phase_ != Phase::SigningIn) return;
            (this->*then)(r);
        };
    };
    if (server) {
        const nlohmann::json body{{"name", form.name}, {"password", form.password}};
        http_.request(HttpRequest{"POST", address + "/_session", body.dump(), "application/json"},
                      answer(&SyncAccount::sessionAnswered));
    } else {
        // The GET itself needs the credentials, so the client gets them before the answer is
        // known; databaseAnswered takes them back on failure.
        if (!form.name.empty()) http_.setCredentials(login_.database, login_.name, login_.password);
        http_.request(HttpRequest{"GET", login_.database, "", ""}, answer(&SyncAccount::databaseAnswered));
    }
}

// The server's answer to the name and password.
void SyncAccount::sessionAnswered(const HttpResult& r)
{
    if (r.ok) {
        log_.info("Sync: signed in on " + urlForLog(login_.server));
        return start(login_, true);
    }
    if (r.status == 0) return refuse(u"No hay conexión con el servidor. Prueba otra vez más tarde.");
    // Only a 401 goes on to the sign-up; another error says nothing about the name or the
    // password.
    if (r.status != 401) return refuse(u"El servidor no ha podido atenderte (error " + toU16(static_cast<int>(r.status)) + u").");
    // Not known with this password: a new name is signed up; a known one was the wrong password.
    const std::string id = "org.couchdb.user:" + login_.name;
    // The body carries no _rev, so CouchDB answers 409 when the user document already exists;
    // signedUp reads that as a known name with the wrong password.
    const nlohmann::json user{
        {"_id", id}, {"name", login_.name}, {"password", login_.password}, {"type", "user"}, {"roles", nlohmann::json::array()}};
    std::weak_ptr<bool> alive = alive_;
    const std::uint64_t attempt = attempt_;
    http_.request(HttpRequest{"PUT", login_.server + "/_users/" + percentEncode(id), user.dump(), "application/json"},
                  [this, alive, attempt](const HttpResult& answer) {
                      // Checked anew for this second request, since the player may have signed out
                      // after the first answer.
                      const auto token = alive.lock();
                      if (!token || !*token || attempt != attempt_ || phase_ != Phase::SigningIn) return;
                      signedUp(answer);
                  });
}

void SyncAccount::signedUp(const HttpResult& r)
{
    if (r.ok) {
        log_.info("Sync: a new player signed up on " + urlForLog(login_.server));
        return start(login_, true);
    }
    if (r.status == 409) return refuse(u"Ese nombre ya existe y la contraseña no es la suya.");
    if (r.status == 401 || r.status == 403) return refuse(u"El servidor no admite jugadores nuevos.");
    if (r.status == 0) return refuse(u"No hay conexión con el servidor. Prueba otra vez más tarde.");
    refuse(u"El servidor no ha podido crear tu cuenta (error " + toU16(static_cast<int>(r.status)) + u").");
}

// The answer of a database of the player's own.
void SyncAccount::databaseAnswered(const HttpResult& r)
{
    if (r.ok) {
        std::string why;
        const nlohmann::json info = parseJson(r.body, &why);
        // A successful answer is not enough, as an ordinary web page gives one too; the
        // information CouchDB returns for a database has db_name.
        if (info.is_object() && info.contains("db_name")) {
            log_.info("Sync: signed in to " + urlForLog(login_.database));
            return start(login_, true);
        }
        log_.error("Sync: " + urlForLog(login_.database) + " does not answer as a CouchDB database does");
        http_.setCredentials(login_.database, "", "");
        return refuse(u"En esa dirección no hay una base de datos CouchDB.");
    }
    http_.setCredentials(login_.database, "", "");
    if (r.status == 0) return refuse(u"No hay conexión con la base de datos. Prueba otra vez más tarde.");
    if (r.status == 401 || r.status == 403) return refuse(u"La base de datos no acepta ese nombre o esa contraseña.");
    if (r.status == 404) return refuse(u"En esa dirección no hay ninguna base de datos.");
    refuse(u"La base de datos no ha podido atenderte (error " + toU16(static_cast<int>(r.status)) + u").");
}

// Signed in: the sync begins.
void SyncAccount::start(const StoredLogin& login, bool keep)
{
    // The old sync goes first, because its callbacks report through the state that is replaced
    // below.
    sync_.reset();
    login_ = login;
    // Stored only when both the caller and keep_ say so. A store that fails is logged and the
    // sign-in goes on.
    if (keep && keep_ && !store_.store(login_))
        log_.error("Sync: the login could not be kept; it holds until the game closes");
    // Set before the sync is built, so the client has them by the time it sends its first request.
    if (!login_.name.empty()) http_.setCredentials(login_.database, login_.name, login_.password);
    sync_ = std::make_unique<CouchSync>(login_.database, device(), http_, local_, log_);
    std::weak_ptr<bool> alive = alive_;
    sync_->onChanged = [this, alive](const std::set<std::string>& ids) {
        if (!alive.expired() && onChanged) onChanged(ids);
    };
    sync_->onFinished = [this, alive](bool ok, const std::string&) {
        if (!alive.expired()) syncEnded(ok);
    };
    phase_ = Phase::SignedIn;
    log_.info("Sync: progress with " + urlForLog(login_.database) + " as device " + device());
    setStatus(u"Sincronizando…");
    // Comes last because the listener may ask for a sync at once: sync_, the phase and the status
    // are in place by now.
    if (onSignedIn) onSignedIn();
}

void SyncAccount::syncEnded(bool ok)
{
    const std::u16string at = now();
    if (ok) {
        lastGood_ = at;
        return setStatus(at.empty() ? u"Sincronizado." : u"Sincronizado a las " + at + u".");
    }
    // Without a sync to ask, the status counts as 0 and is told as a missing connection.
    const long status = sync_ ? sync_->lastStatus() : 0;
    std::u16string why;
    if (status == 0)
        why = u"no hay conexión";
    else if (status == 401 || status == 403)
        why = u"el servidor no acepta tu nombre o tu contraseña";
    else if (status == 404)
        why = u"tu base de datos no está en el servidor";
    else
        why = u"el servidor ha fallado";
    // With the clock at 07:42, no connection and a last success at 07:30, the line reads: No se
    // pudo sincronizar a las 07:42: no hay conexión. Se volverá a intentar. Última vez: 07:30.
    std::u16string line = u"No se pudo sincronizar" + (at.empty() ? u"" : u" a las " + at) + u": " + why +
                          u". Se volverá a intentar.";
    if (!lastGood_.empty()) line += u" Última vez: " + lastGood_ + u".";
    setStatus(line);
}

void SyncAccount::nudge()
{
    // Does nothing while no sync exists, and nothing in a state other than the two below.
    if (!sync_) return;
    if (sync_->state() == CouchSync::State::Waiting)
        sync_->retryNow();
    else if (sync_->state() == CouchSync::State::Idle)
        sync_->request();
}

void SyncAccount::stop()
{
    sync_.reset();
    if (!login_.database.empty()) http_.setCredentials(login_.database, "", "");
}

void SyncAccount::signOut()
{
    if (phase_ == Phase::SignedOut) return;
    // Answers still on their way to a sign-in cut off here no longer match the attempt they
    // captured.
    ++attempt_;
    // Needs login_.database to clear the client's credentials, so login_ is emptied only further
    // down.
    stop();
    if (keep_) store_.forget();
    log_.info("Sync: signed out; the progress stays on this device");
    phase_ = Phase::SignedOut;
    login_ = {};
    lastGood_.clear();
    setStatus(u"Sesión cerrada. Tu progreso se queda en este dispositivo.");
}

}  // namespace hexaletra
