#include "extras/ShareButton.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "views/PlayState.h"
#include "platform/Services.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Ranks.h"
#include "startup/ShowDate.h"

namespace hexaletra {

void ShareButton::ShareScreen()
{
    puntos = toU16(savegame->progress.todayScore);
    shareMessage = u"¡Hoy llevo " + puntos + u" puntos en Hexaletra!";
    textMessage = u"¡He descubierto " + toU16(game->rankStanding().found) + u" palabras!  ¡Supérame si puedes! ;)";
    url = webSite;
    scoreText->setText(shareMessage);
    showDay();
    // Drawn over everything else, so that nothing lying over the game (the notice of a
    // share a moment ago, a banner) is in the picture.
    for (SceneObject* o = shareScreen; o; o = o->parent()) o->setAsLastSibling();
    shareScreen->setActive(true);
    start(TakeScreenshotAndShare());
}

void ShareButton::showDay()
{
    const RankStanding now = game->rankStanding();
    if (dateText) {
        const std::u16string day = date ? services().calendar->format(date->today, kDatePattern, "es-ES") : u"";
        dateText->setText(services().text->toUpper(day));
    }
    if (rankText) rankText->setText(Ranks::name(now.rank));
    if (foundText) foundText->setText(toU16(now.found) + u" DE " + toU16(now.listSize) + u" PALABRAS");
    for (std::size_t i = 0; i < rankDots.size(); ++i)
        if (rankDots[i]) rankDots[i]->setActive(static_cast<int32_t>(i) < now.rank);
}

Routine ShareButton::TakeScreenshotAndShare()
{
    // The frame that is read is the one drawn with the share screen on it.
    co_await endOfFrame();
    System& system = *services().system;
    RgbImage image = system.readScreen();
    const std::string folder = system.cacheFolder();
    const std::string path = folder.empty() || folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;

    bool written = false;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        log().error("share: the screen could not be read");
    } else {
        written = system.writePng(image, path);
        if (!written) log().error("share: could not write " + path);
    }
    image = {};
    shareScreen->setActive(false);
    // Nothing to hand on without the picture.
    if (!written) co_return;

    services().share->share(path, u"# HEXALETRA #", textMessage, url);
    log().info("share done: " + toUtf8(textMessage));
}

}  // namespace hexaletra
