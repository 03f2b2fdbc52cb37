/*
 * Turns the program's arguments and environment into one Settings value, filling the gaps with
 * defaults. Variables are read first and flags overwrite them; the defaults come last because they
 * build on each other: the bundled folder gives the database and site, the database gives the sync
 * server, and the site gives the web page. A bad argument ends parsing early with the error text
 * set and later fields unfilled, so a caller must look at the error before using the rest.
 */
#include "app/CommandLine.h"

#include <filesystem>

#include "platform/HttpClient.h"

namespace hexaletra {

namespace fs = std::filesystem;

#ifndef HEXALETRA_INSTALLED_DATA_DIR
#define HEXALETRA_INSTALLED_DATA_DIR "/usr/local/share/hexaletra"
#endif
#ifndef HEXALETRA_SOURCE_DATA_DIR
// Relative, so this fallback is found only when the program runs from the directory that holds it.
#define HEXALETRA_SOURCE_DATA_DIR "content"
#endif

std::string fileUrl(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    std::string s = (ec ? fs::path(path) : p).lexically_normal().string();
    std::string out = "file://";
    // Unsigned, since a negative char would pass the test below 0x20 and index outside the digits.
    // UTF-8 bytes from 0x80 up go through unescaped.
    for (unsigned char c : s) {
        if (c == ' ' || c == '%' || c == '#' || c == '?' || c < 0x20) {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The first candidate holding hexaletra.json wins. With the program at /usr/local/bin/hexaletra
// the first one tried is /usr/local/share/hexaletra, once the ".." is resolved.
std::string findBundledData(const std::string& executablePath)
{
    std::vector<fs::path> candidates;
    if (!executablePath.empty()) {
        // The program's own folder: /proc/self/exe and other links resolved first.
        std::error_code ec;
        fs::path program = fs::canonical(executablePath, ec);
        if (ec) program = executablePath;
        fs::path exe = program.parent_path();
        candidates.push_back(exe / ".." / "share" / "hexaletra");
    }
    candidates.push_back(HEXALETRA_INSTALLED_DATA_DIR);
    candidates.push_back(HEXALETRA_SOURCE_DATA_DIR);
    for (auto& c : candidates) {
        std::error_code ec;
        if (fs::exists(c / "hexaletra.json", ec)) return fs::weakly_canonical(c, ec).string();
    }
    // Nothing was found: the source folder is returned unchecked, so the caller gets a path that
    // may not exist rather than an empty one.
    return fs::path(HEXALETRA_SOURCE_DATA_DIR).string();
}

// The defaults and variable names here are plain text, so they must be changed together with
// parseCommandLine.
std::string usageText()
{
    return "Uso: hexaletra [opciones]\n"
           "Hexaletra: siete letras, una en el centro; encuentra las palabras del día.\n\n"
           "  --db PATH|URL      content file, or the http(s) URL of a CouchDB database\n"
           "                     (env HEXALETRA_DB; default: the bundled year)\n"
           "  --sync URL         the player's own CouchDB database, which their progress is\n"
           "                     synced with (env HEXALETRA_SYNC; default: none)\n"
           "  --sync-server URL  the CouchDB server whose accounts SINCRONIZAR in AJUSTES signs\n"
           "                     in on (env HEXALETRA_SYNC_SERVER; default: the server of --db)\n"
           "  --site URL         web site for the connectivity check and promotion icons\n"
           "                     (env HEXALETRA_SITE; default: the bundled site folder)\n"
           "  --web-page URL     the game's web page, opened by the rate button on a desktop\n"
           "                     (env HEXALETRA_WEB_PAGE; default: the web site's page)\n"
           "  --data-dir DIR     save file and preferences (env HEXALETRA_DATA_DIR;\n"
           "                     default: $XDG_DATA_HOME/hexaletra)\n"
           "  --cache-dir DIR    temporary files such as the share image\n"
           "                     (default: $XDG_CACHE_HOME/hexaletra)\n"
           "  --ads house|none   the game's own adverts, or none (default: house)\n"
           "  --verbose          every log line on the terminal, not only warnings and errors\n"
           "                     (env HEXALETRA_VERBOSE=1; hexaletra.log keeps them all)\n"
           "  --help             this text\n"
           "  --version          the version\n\n"
           "CouchDB credentials come from HEXALETRA_DB_USER and HEXALETRA_DB_PASSWORD, those of\n"
           "the player's database from HEXALETRA_SYNC_USER and HEXALETRA_SYNC_PASSWORD.\n";
}

Settings parseCommandLine(const std::vector<std::string>& args, std::string (*environment)(const char*),
                          const std::string& executablePath)
{
    Settings s;
    // Without a lookup function every variable reads as empty, the same as unset.
    auto env = [&](const char* name) { return environment ? environment(name) : std::string{}; };
    std::string db = env("HEXALETRA_DB"), site = env("HEXALETRA_SITE"), data = env("HEXALETRA_DATA_DIR"), cache;
    std::string webPage = env("HEXALETRA_WEB_PAGE");
    s.sync = env("HEXALETRA_SYNC");
    std::string syncServer = env("HEXALETRA_SYNC_SERVER");
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the text after the first '=', so later ones stay in the value, or else consumes
        // the next argument, even one that looks like a flag. "--db=" gives an empty value, which
        // discards HEXALETRA_DB and brings back the default.
        auto value = [&](std::string& into) {
            const auto eq = a.find('=');
            if (eq != std::string::npos) {
                into = a.substr(eq + 1);
                return true;
            }
            if (i + 1 >= args.size()) {
                s.error = "missing value for " + a;
                return false;
            }
            into = args[++i];
            return true;
        };
        // Matches the whole flag or the flag plus '=', so "--sync" doesn't catch "--sync-server".
        auto is = [&](const char* flag) { return a == flag || a.rfind(std::string(flag) + "=", 0) == 0; };
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so a later bad argument can still set an error beside this.
            s.help = true;
        } else if (a == "--version") {
            s.version = true;
        } else if (a == "--verbose") {
            s.verbose = true;
        } else if (is("--db")) {
            if (!value(db)) return s;
        } else if (is("--sync-server")) {
            if (!value(syncServer)) return s;
        } else if (is("--sync")) {
            if (!value(s.sync)) return s;
        } else if (is("--site")) {
            if (!value(site)) return s;
        } else if (is("--web-page")) {
            if (!value(webPage)) return s;
        } else if (is("--data-dir")) {
            if (!value(data)) return s;
        } else if (is("--cache-dir")) {
            if (!value(cache)) return s;
        } else if (is("--ads")) {
            if (!value(s.ads)) return s;
            if (s.ads != "house" && s.ads != "none") {
                s.error = "--ads takes house or none";
                return s;
            }
        } else {
            s.error = "unknown option: " + a;
            return s;
        }
    }
    if (env("HEXALETRA_VERBOSE") == "1") s.verbose = true;
    // Checked after the loop so that an address from HEXALETRA_SYNC is tested too.
    if (!s.sync.empty() && urlScheme(s.sync) != "http" && urlScheme(s.sync) != "https") {
        s.error = "--sync takes the http(s) address of a CouchDB database";
        return s;
    }
    s.bundledDir = findBundledData(executablePath);
    const std::string home = env("HOME");
    // An empty variable counts as unset. With HOME=/home/u and no XDG_CACHE_HOME the cache goes to
    // /home/u/.cache/hexaletra; without HOME it starts at the current directory. Folders given by
    // flag or HEXALETRA_DATA_DIR get no "hexaletra" added.
    auto xdg = [&](const char* var, const char* fallback) {
        std::string base = env(var);
        if (base.empty()) base = (home.empty() ? std::string(".") : home) + fallback;
        return (fs::path(base) / "hexaletra").string();
    };
    s.db = db.empty() ? (fs::path(s.bundledDir) / "hexaletra.json").string() : db;
    // Only an address that was given is refused; one derived from the database may come out empty,
    // which means no server.
    if (!syncServer.empty() && serverOf(syncServer).empty()) {
        s.error = "--sync-server takes the http(s) address of a CouchDB server";
        return s;
    }
    s.syncServer = syncServer.empty() ? serverOf(s.db) : serverOf(syncServer);
    s.site = site.empty() ? fileUrl((fs::path(s.bundledDir) / "site").string()) : site;
    // The site's own page: a local site's folder is opened at its index page.
    if (webPage.empty()) webPage = s.site.rfind("file://", 0) == 0 ? s.site + "/index.html" : s.site;
    s.webPage = webPage;
    s.dataDir = data.empty() ? xdg("XDG_DATA_HOME", "/.local/share") : data;
    s.cacheDir = cache.empty() ? xdg("XDG_CACHE_HOME", "/.cache") : cache;
    return s;
}

}  // namespace hexaletra
