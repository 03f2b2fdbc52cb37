#pragma once
// The game's settings: flags, then environment, then defaults.

#include <string>
#include <vector>

namespace hexaletra {

struct Settings {
    std::string db;        // a content file path, or the http(s) URL of a CouchDB database
    std::string sync;      // the http(s) URL of the player's own CouchDB database; empty: no sync
    std::string syncServer;  // the CouchDB server whose accounts AJUSTES signs in on; empty: none
    std::string site;      // web site: connectivity check and promotion icons
    std::string webPage;   // the game's own web page, which the rate button opens on a desktop
    std::string dataDir;   // save file, preference store, log
    std::string cacheDir;  // share image
    std::string ads = "house";  // "house" or "none"
    std::string bundledDir;     // where the bundled content and site were found
    bool help = false;
    bool version = false;
    bool verbose = false;  // every log line on the terminal (--verbose, HEXALETRA_VERBOSE=1)
    std::string error;     // set when the command line could not be used
};

// `environment` looks a variable up (getenv in the program, a map in tests).
Settings parseCommandLine(const std::vector<std::string>& args, std::string (*environment)(const char*),
                          const std::string& executablePath);
std::string usageText();
// The folder holding hexaletra.json and site/: beside the executable, installed, or the source tree.
std::string findBundledData(const std::string& executablePath);
// A file:// URL for a local path.
std::string fileUrl(const std::string& path);

}  // namespace hexaletra
