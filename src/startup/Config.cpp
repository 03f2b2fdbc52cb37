/*
 * Holds the store pages and the site setting, from which the connectivity-check address is built
 * once.
 */
#include "startup/Config.h"

namespace hexaletra {

const std::string Config::GP = "https://play.google.com/store/apps/details?id=org.hexaletra.game";
const std::string Config::APPLE = "https://apps.apple.com/app/id6443210017";

namespace {
std::string& siteSetting()
{
    static std::string site = "https://hexaletra.org";
    return site;
}
}  // namespace

void Config::setSite(const std::string& siteUrl)
{
    // The check path begins with a slash, so trailing slashes are removed to avoid a double one.
    std::string s = siteUrl;
    while (!s.empty() && s.back() == '/') s.pop_back();
    siteSetting() = s;
}

const std::string& Config::site()
{
    return siteSetting();
}

const std::string& Config::checkInternetURL()
{
    // A static local is initialised once; a later setSite changes site() but not this.
    static const std::string url = siteSetting() + "/GAMES/HEXALETRA/iTest.txt";
    return url;
}

}  // namespace hexaletra
