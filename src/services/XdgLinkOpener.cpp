/*
 * Checks an address, starts a helper program with it and collects the helper's exit status later.
 * open() first reaps old helpers through poll(), then asks refusal() unless the address is the
 * allowed local page, and on success adds the new process id to children_. poll() must be called
 * regularly: it removes ended helpers from children_ and is where a helper's own failure becomes
 * known. Thus true from open() means only that the helper started, and onFailure may still follow.
 */
#include "services/XdgLinkOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"

extern char** environ;

namespace hexaletra {

namespace {

constexpr std::size_t kLongestUrl = 4096;

bool asciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool asciiDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The address as it may appear in a log line: bytes outside printable ASCII escaped, cut short.
std::string printable(const std::string& url)
{
    std::string out;
    for (unsigned char c : url) {
        // The test runs before a byte is added, so an escape begun at length 199 makes 203
        // characters, and the dots make at most 206.
        if (out.size() >= 200) {
            out += "...";
            break;
        }
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

XdgLinkOpener::XdgLinkOpener(Log& log, std::string program) : log_(log), program_(std::move(program)) {}

// onFailure can still be called from here, so whatever it captures, and the log, must outlive this
// object.
XdgLinkOpener::~XdgLinkOpener()
{
    // Reaps what has ended; a helper still running is left to finish on its own.
    poll();
}

// The checks build on each other: the first ones guarantee a non-empty string of visible ASCII, so
// url[0] exists and the later steps need not think of blanks or other bytes.
std::string XdgLinkOpener::refusal(const std::string& url)
{
    if (url.empty()) return "empty address";
    if (url.size() > kLongestUrl) return "address too long";
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F) return "blank, control or non-ASCII character in the address";
    // scheme = letter *( letter / digit / "+" / "-" / "." ), then ":"
    std::size_t colon = 0;
    if (!asciiLetter(url[0])) return "address without a scheme";
    while (colon < url.size() && url[colon] != ':') {
        const char c = url[colon];
        if (!asciiLetter(c) && !asciiDigit(c) && c != '+' && c != '-' && c != '.') return "address without a scheme";
        ++colon;
    }
    if (colon == url.size()) return "address without a scheme";
    std::string scheme;
    // Schemes are case-insensitive, so HTTPS is compared as https.
    for (std::size_t i = 0; i < colon; ++i) scheme += lower(url[i]);
    if (scheme != "http" && scheme != "https") return "only http and https addresses are opened";
    // When nothing follows the colon, colon + 1 equals the size; compare accepts that position and
    // finds an empty piece, which is refused here.
    if (url.compare(colon + 1, 2, "//") != 0) return "address without a host";
    // With https the colon is at 5 and the authority starts at 8.
    const std::size_t hostStart = colon + 3;
    const std::size_t authorityEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, authorityEnd == std::string::npos ? std::string::npos
                                                                                    : authorityEnd - hostStart);
    // Drops user information, so user@host:80 becomes host:80 and a name before the @ cannot pass
    // for a host. With several @ the last one counts.
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (authority.empty() || authority[0] == ':') return "address without a host";
    return {};
}

bool XdgLinkOpener::open(const std::string& url)
{
    poll();
    // The local page skips refusal(), which would turn away a scheme other than http and https.
    // The empty test keeps an unset page from matching an empty address.
    const bool ownPage = !localPage_.empty() && url == localPage_;
    if (const std::string why = ownPage ? std::string() : refusal(url); !why.empty()) {
        log_.error("link refused (" + why + "): " + printable(url));
        if (onFailure) onFailure();
        return false;
    }

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The helper's chatter stays out of the game's own output; its errors still show.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A spawned program inherits the signal mask and the ignored signals. The empty mask and the
    // default actions let the helper react to these signals normally, whatever this process has
    // set.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv takes pointers to writable characters, so the strings are copied into locals that live
    // until the spawn call returns.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = -1;
    // posix_spawnp searches PATH for a name without a slash and returns the error number itself,
    // which is why strerror gets rc and not errno.
    const int rc = posix_spawnp(&pid, program.c_str(), &files, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        log_.error("link: could not start " + program_ + ": " + std::strerror(rc));
        if (onFailure) onFailure();
        return false;
    }
    children_.push_back(pid);
    return true;
}

void XdgLinkOpener::poll()
{
    std::erase_if(children_, [this](pid_t pid) {
        int status = 0;
        // WNOHANG returns 0 at once for a running helper. The pid means it ended and status is
        // filled; -1 means there is nothing to wait for, so the entry is dropped without a
        // failure.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == 0) return false;  // still running
        bool failed = true;
        if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            log_.error("link: " + program_ + " ended with status " + std::to_string(WEXITSTATUS(status)));
        else if (r == pid && WIFSIGNALED(status))
            log_.error("link: " + program_ + " ended by signal " + std::to_string(WTERMSIG(status)));
        else
            failed = false;
        // Called once for each helper that failed, so two failures found in one poll() give two
        // calls.
        if (failed && onFailure) onFailure();
        return true;  // reaped, or not ours to wait for any more
    });
}

}  // namespace hexaletra
