// The cross promotion over the real HTTP client, against the tests' own web site on
// loopback: the connectivity check and the icon download go over the wire.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Servers.h"
#include "startup/Config.h"
#include "services/CurlHttpClient.h"
#include "services/PngWriter.h"
#include "support/TempFolder.h"
#include "support/ExtrasScene.h"

using namespace hexaletra;

namespace {

std::string pngBytes(int w, int h)
{
    test::TempFolder folder;
    RgbImage image;
    image.width = w;
    image.height = h;
    image.rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 90);
    const std::string path = (folder / "icon.png").string();
    if (!writeRgbPng(image, path, nullptr)) return {};
    std::ifstream f(path, std::ios::binary);
    std::stringstream bytes;
    bytes << f.rdbuf();
    return bytes.str();
}

struct CrossPromoLoopback : test::ExtrasScene {
    test::TinyHttpServer& site = test::siteServer();
    CurlHttpClient curl{&s.log};

    void SetUp() override
    {
        ExtrasScene::SetUp();
        ASSERT_EQ(Config::checkInternetURL(), site.url() + "/GAMES/HEXALETRA/iTest.txt");
        s.services.http = &curl;
        site.route("/GAMES/HEXALETRA/iTest.txt", 200, "Hexaletra\n", "text/plain");
        startDay(u"casas", u"sacas");
        // Blanks after the commas, as a list written by hand has them.
        s.prefs.setString("icoURL", fromUtf8(site.url() + "/icons/a.png, " + site.url() + "/icons/a.png"));
        s.prefs.setString("langINFO", u"EN, EN");
        s.prefs.setString("iosURL", u"https://apps.test/a, https://apps.test/b");
    }
    // Frames go by while the real requests travel; false when the routine did not end in time.
    bool finished()
    {
        return test::stepUntil(driver, [this] { return game->running("") == 0; }, 5.0);
    }
    bool promote()
    {
        game->promo.views.CrossPromo->setActive(false);
        game->start(game->promo.ShowCrossPromo());
        return finished();
    }
};

}  // namespace

TEST_F(CrossPromoLoopback, AServedIconFadesInAndItsButtonOpensTheStorePage)
{
    site.route("/icons/a.png", 200, pngBytes(96, 64), "image/png");
    const int checks = site.hits("/GAMES/HEXALETRA/iTest.txt");
    const int icons = site.hits("/icons/a.png");
    ASSERT_TRUE(promote());
    ASSERT_TRUE(game->promo.views.CrossPromo->activeSelf());
    const Image* image = game->promo.views.textureImage->image();
    ASSERT_TRUE(image->picture);
    EXPECT_EQ(image->picture->width, 96);
    EXPECT_EQ(image->picture->height, 64);
    EXPECT_EQ(site.hits("/GAMES/HEXALETRA/iTest.txt"), checks + 1);
    EXPECT_EQ(site.hits("/icons/a.png"), icons + 1) << "the blank after the comma is gone from the address";
    driver.run(0.4f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);

    game->promo.OnCrossPromoButtonPressed();
    ASSERT_EQ(s.links.opened.size(), 1u);
    EXPECT_TRUE(s.links.opened[0] == "https://apps.test/a" || s.links.opened[0] == "https://apps.test/b")
        << s.links.opened[0];
}

TEST_F(CrossPromoLoopback, AnIconThatIsNotAPictureOrIsMissingLeavesTheIconHidden)
{
    const struct {
        const char* why;
        int status;
        std::string body;
    } cases[] = {
        {"an HTML page", 200, "<html><body>no</body></html>"},
        {"a cut PNG", 200, pngBytes(32, 32).substr(0, 40)},
        {"missing", 404, "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        site.route("/icons/a.png", c.status, c.body, "image/png");
        ASSERT_TRUE(promote());
        EXPECT_FALSE(game->promo.views.CrossPromo->activeSelf());
    }
}

TEST_F(CrossPromoLoopback, AFailedCheckLogsOneErrorLineAtEachVisitToProfile)
{
    site.route("/icons/a.png", 200, pngBytes(16, 16), "image/png");
    site.route("/GAMES/HEXALETRA/iTest.txt", 500, "down", "text/plain");
    const int icons = site.hits("/icons/a.png");
    for (int visit = 1; visit <= 2; ++visit) {
        game->ChangeScreen(u"Button Profile");
        ASSERT_TRUE(finished());
        game->ChangeScreen(u"Button Home");
        EXPECT_EQ(s.log.countContaining("Error: "), visit);
        EXPECT_FALSE(game->promo.views.CrossPromo->activeSelf());
    }
    EXPECT_EQ(site.hits("/icons/a.png"), icons);
    site.route("/GAMES/HEXALETRA/iTest.txt", 200, "Hexaletra\n", "text/plain");
}

// An icon address from the configuration document may not name a local file: a picture
// on disk stays unread, and a FIFO or standard input cannot block the game.
TEST_F(CrossPromoLoopback, AnIconAddressOfALocalFileIsRefused)
{
    test::TempFolder folder;
    const std::string picture = (folder / "icon.png").string();
    std::ofstream(picture, std::ios::binary) << pngBytes(16, 16);
    for (const std::string& address : {"file://" + picture, std::string("file:///dev/stdin"), std::string("ftp://h/i.png")}) {
        SCOPED_TRACE(address);
        s.prefs.setString("icoURL", fromUtf8(address));
        s.prefs.setString("langINFO", u"EN");
        s.prefs.setString("iosURL", u"https://apps.test/a");
        const int before = s.log.countContaining("only http and https addresses are allowed");
        ASSERT_TRUE(promote());
        EXPECT_FALSE(game->promo.views.CrossPromo->activeSelf());
        // Said in the log, as the page says it.
        EXPECT_EQ(s.log.countContaining("GET " + address + ": only http and https addresses are allowed"), 1);
        EXPECT_EQ(s.log.countContaining("only http and https addresses are allowed"), before + 1);
    }
}
