#pragma once
// Opens web addresses on the desktop with `xdg-open`.
//
// Only http and https addresses of printable ASCII are opened; anything else is
// refused with an error line. The helper is started without a shell, the address
// being one argument of its own, and it is reaped from poll() without waiting, so
// the frame loop never blocks on it.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/LinkOpener.h"

namespace hexaletra {

class Log;

class XdgLinkOpener final : public LinkOpener {
public:
    explicit XdgLinkOpener(Log& log, std::string program = "xdg-open");
    ~XdgLinkOpener() override;
    XdgLinkOpener(const XdgLinkOpener&) = delete;
    XdgLinkOpener& operator=(const XdgLinkOpener&) = delete;

    bool open(const std::string& url) override;
    // A local page that may be opened besides web addresses: the game's own bundled page,
    // exactly this address and no other file.
    void allowLocalPage(std::string url) { localPage_ = std::move(url); }
    void poll() override;

    // Called when an address is not opened: refused, the helper not started, or ended
    // with a failure (so the player can be told, not the terminal only).
    std::function<void()> onFailure;
    // Helpers started and not reaped yet.
    std::size_t running() const { return children_.size(); }
    // Why an address is not opened; empty when it may be.
    static std::string refusal(const std::string& url);

private:
    Log& log_;
    std::string program_;
    std::vector<pid_t> children_;
    std::string localPage_;
};

}  // namespace hexaletra
