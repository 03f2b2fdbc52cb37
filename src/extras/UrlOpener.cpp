#include "extras/UrlOpener.h"

#include "engine/Engine.h"
#include "game/Config.h"

namespace hexaletra {

void UrlOpener::Open()
{
    services().links->open(Url);
}

void UrlOpener::OpenStores()
{
    storeUrl = services().system->platform() == PlatformKind::Android ? Config::GP : Config::APPLE;
    services().links->open(storeUrl);
}

}  // namespace hexaletra
