// Cross promotion: an icon of another app, drawn at random from the configuration's
// parallel lists, fades in once its picture has arrived; its button opens the app's
// store page.

#include "game/CrossPromotion.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "startup/Config.h"

namespace hexaletra {

namespace {

// The biggest icon shown, in pixels each way; a bigger picture is not an icon.
constexpr int kLargestIcon = 1024;

bool usablePicture(const Picture& p)
{
    return p.width > 0 && p.height > 0 &&
           p.rgba.size() == static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
}

// The promotion to show among `links`: a uniform draw, redrawn past Spanish promotions
// when the language filter is on. A promotion without a language entry cannot be judged
// and a list of nothing but "ES" has nothing to offer: then, or when the promotion drawn
// has no store page, nothing (with a line that says why) rather than reading past a list
// or drawing for ever.
std::optional<int32_t> drawPromotion(Log& log, Random& random, int32_t links, const std::vector<std::u16string>& langs,
                                     std::size_t pages, bool filterLanguage)
{
    int32_t drawn = random.range(0, links);
    if (filterLanguage) {
        const auto lang = [&langs](int32_t i) -> const std::u16string* {
            return static_cast<std::size_t>(i) < langs.size() ? &langs[static_cast<std::size_t>(i)] : nullptr;
        };
        bool anyOther = false;
        for (int32_t i = 0; i < links && !anyOther; ++i) anyOther = lang(i) && *lang(i) != u"ES";
        if (!anyOther) {
            log.error("cross promotion: no promotion left after the language filter (" + std::to_string(langs.size()) +
                      " language entries for " + std::to_string(links) + " icons)");
            return std::nullopt;
        }
        while (lang(drawn) && *lang(drawn) == u"ES") drawn = random.range(0, links);
        if (!lang(drawn)) {
            log.error("cross promotion: promotion " + std::to_string(drawn) + " has no language entry");
            return std::nullopt;
        }
    }
    if (static_cast<std::size_t>(drawn) >= pages) {
        log.error("cross promotion: promotion " + std::to_string(drawn) + " has no store page");
        return std::nullopt;
    }
    return drawn;
}

// Puts the picture on the icon's object at its natural size and fades it in.
void fadeInIcon(SceneObject& icon, const Picture& picture, Tweens& tweens)
{
    Image& image = icon.image() ? *icon.image() : icon.addImage();
    image.shape = Shape::Picture;
    image.picture = std::make_shared<const Picture>(picture);
    icon.rect.sizeDelta = image.naturalSize();
    if (GroupOpacity* group = icon.group())
        group->alpha = 0.0f;
    else
        image.color.a = 0.0f;
    tweens.opacity(&icon, 1.0f, 0.4f).ease(Ease::Linear);
}

}  // namespace

Routine CrossPromotion::ShowCrossPromo()
{
    HttpClient& http = *host_.services().http;
    const HttpResult check = co_await awaitResult<HttpResult>(
        [&http](std::function<void(const HttpResult&)> done) { http.get(Config::checkInternetURL(), done); });
    if (!check.ok) {
        host_.log().error("Error: " + check.error);
        views.CrossPromo->setActive(false);
        co_return;
    }

    PreferenceStore& prefs = *host_.services().prefs;
    // No list, or a blank one (the configuration has no icons, or no configuration was
    // read): nothing to promote, and nothing to ask for.
    if (!prefs.hasKey("icoURL") || removeAll(prefs.getString("icoURL"), u' ').empty()) {
        views.CrossPromo->setActive(false);
        co_return;
    }
    // This promotion's lists and draw stay its own until its icon shows: another
    // promotion may be under way at the same time (a switch to the profile screen while
    // the start's one downloads), and the button must open the page of the icon on show.
    std::vector<std::u16string> icons = split(prefs.getString("icoURL"), u',');
    const std::vector<std::u16string> langs = split(prefs.getString("langINFO"), u',');
    const int32_t links = static_cast<int32_t>(icons.size());
    const bool android = host_.services().system->platform() == PlatformKind::Android;
    const std::vector<std::u16string> pages = split(prefs.getString(android ? "andURL" : "iosURL"), u',');
    const bool filterLanguage = prefs.getInt("lang_enabled") != 5;

    const std::optional<int32_t> drawn =
        drawPromotion(host_.log(), *host_.services().random, links, langs, pages.size(), filterLanguage);
    if (!drawn) {
        views.CrossPromo->setActive(false);
        co_return;
    }

    std::u16string& icon = icons[static_cast<std::size_t>(*drawn)];
    icon = removeAll(icon, u' ');
    const std::string iconUrl = toUtf8(icon);
    if (iconUrl.empty()) {
        host_.log().error("cross promotion: promotion " + std::to_string(*drawn) + " has no icon address");
        views.CrossPromo->setActive(false);
        co_return;
    }
    const ImageResult download = co_await awaitResult<ImageResult>(
        [&http, &iconUrl](std::function<void(const ImageResult&)> done) { http.getImage(iconUrl, done); });
    if (!download.ok) {
        views.CrossPromo->setActive(false);
        co_return;
    }
    if (!usablePicture(download.picture) || download.picture.width > kLargestIcon ||
        download.picture.height > kLargestIcon) {
        host_.log().error("cross promotion: the icon at " + iconUrl + " is not a usable picture (" +
                          std::to_string(download.picture.width) + "x" + std::to_string(download.picture.height) + ")");
        views.CrossPromo->setActive(false);
        co_return;
    }

    allIcons = std::move(icons);
    allLang = langs;
    allURL = pages;
    totalLinks = links;
    randomNumber = *drawn;
    views.CrossPromo->setActive(true);
    fadeInIcon(*views.textureImage, download.picture, host_.tweens());
}

void CrossPromotion::OnCrossPromoButtonPressed()
{
    if (randomNumber < 0 || static_cast<std::size_t>(randomNumber) >= allURL.size()) {
        host_.log().error("cross promotion: no store page for promotion " + std::to_string(randomNumber));
        return;
    }
    std::u16string& address = allURL[static_cast<std::size_t>(randomNumber)];
    address = removeAll(address, u' ');
    host_.services().links->open(toUtf8(address));
}

}  // namespace hexaletra

namespace hexaletra {

void CrossPromotion::restart()
{
    views.CrossPromo->setActive(false);
    host_.start(ShowCrossPromo());
}

void CrossPromotion::showStoreCaption()
{
    // The caption under the rate button says where it goes.
    const PlatformKind platform = host_.services().system->platform();
    const bool phone = platform == PlatformKind::Android || platform == PlatformKind::IOS;
    views.iconAndroid->setActive(platform == PlatformKind::Android);
    views.iconiOS->setActive(platform == PlatformKind::IOS);
    if (views.iconWeb) views.iconWeb->setActive(!phone);
}

}  // namespace hexaletra
