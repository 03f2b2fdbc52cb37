#include "extras/UrlOpener.h"

#include "engine/Engine.h"
#include "startup/Config.h"

namespace hexaletra {

void UrlOpener::Open()
{
    services().links->open(Url);
}

void UrlOpener::OpenStores()
{
    // A desktop has no store of ours: there the game's own web page takes the rating.
    switch (services().system->platform()) {
    case PlatformKind::Android:
        storeUrl = Config::GP;
        break;
    case PlatformKind::IOS:
        storeUrl = Config::APPLE;
        break;
    default:
        storeUrl = webPage;
        break;
    }
    if (storeUrl.empty()) {
        log().error("rate: no web page to open (set --web-page)");
        return;
    }
    services().links->open(storeUrl);
}

}  // namespace hexaletra
