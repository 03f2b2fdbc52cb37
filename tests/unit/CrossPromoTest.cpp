/*
 * Runs the promotion icon of the game scene against test doubles for preferences, HTTP, random
 * numbers and links, and checks when the icon appears, which picture is asked for and which page a
 * press opens. A test stores comma-separated lists, serves pictures by address, starts the routine
 * and steps the driver, so that first the connectivity check and then the download can answer. One
 * scene serves a whole test, so loops clear the recorded requests, links or log before they
 * compare them exactly. The last test swaps in an HTTP client that holds its requests, to overlap
 * two promotions in a chosen order.
 */
#include <set>

#include <gtest/gtest.h>

#include "startup/Config.h"
#include "support/ExtrasScene.h"

using namespace hexaletra;

namespace {

Picture picture(int w, int h)
{
    Picture p;
    p.width = w;
    p.height = h;
    // Four bytes a pixel, so 128 by 96 gives 49152 bytes. The casts come before the
    // multiplication, which therefore runs in size_t and not in int.
    p.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 200);
    return p;
}

struct CrossPromoFixture : test::ExtrasScene {
    void SetUp() override
    {
        ExtrasScene::SetUp();
        online();
        startDay(u"casas", u"sacas");
    }
    void online()
    {
        s.http.pages[Config::checkInternetURL()] = HttpResult{true, "", 200, "ok"};
    }
    // Entries at the same index of the lists make up one promotion. Every call overwrites all four
    // keys, so a call without an Android list empties the one left by an earlier call.
    void lists(const std::u16string& icons, const std::u16string& langs, const std::u16string& ios,
               const std::u16string& android = u"")
    {
        s.prefs.setString("icoURL", icons);
        s.prefs.setString("langINFO", langs);
        s.prefs.setString("iosURL", ios);
        s.prefs.setString("andURL", android);
    }
    void serve(const std::string& url, Picture p = picture(128, 96))
    {
        s.http.images[url] = ImageResult{true, "", std::move(p)};
    }
    // Starts the promotion as the game's start does, and lets both requests answer.
    void promote()
    {
        // Hidden first, so that a visible icon afterwards can only come from this run. Of the
        // three steps one brings the check's answer and one the picture's, which leaves one to
        // spare.
        game->promo.views.CrossPromo->setActive(false);
        game->start(game->promo.ShowCrossPromo());
        driver.steps(3);
    }
    std::vector<std::string> imageRequests() const
    {
        std::vector<std::string> out;
        // The connectivity check goes through the same client, so its address is left out; what
        // remains are the icon downloads in the order they were sent.
        for (auto& r : s.http.requests)
            if (r != Config::checkInternetURL()) out.push_back(r);
        return out;
    }
};

}  // namespace

TEST_F(CrossPromoFixture, TheIconFadesInLinearlyFromItsDownloadedPictureAndOpensItsStorePage)
{
    lists(u"https://promo.test/a.png", u"EN", u"https://apps.test/a", u"https://play.test/a");
    serve("https://promo.test/a.png");
    game->promo.views.CrossPromo->setActive(false);
    game->start(game->promo.ShowCrossPromo());
    driver.step();  // the check answers
    EXPECT_FALSE(game->promo.views.CrossPromo->activeSelf()) << "hidden until the picture is there";
    driver.step();  // the picture answers
    ASSERT_TRUE(game->promo.views.CrossPromo->activeSelf());
    Image* image = game->promo.views.textureImage->image();
    ASSERT_TRUE(image->picture);
    EXPECT_EQ(image->picture->width, 128);
    EXPECT_EQ(game->promo.views.textureImage->rect.sizeDelta, (Vec2{128.0f, 96.0f}));
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    // The alpha goes from 0 through 0.5 at 0.2 s to 1 at 0.4 s. The middle reading has a tolerance
    // because the fade moves in whole frames.
    driver.run(0.2f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f) << "linear";
    driver.run(0.2f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);

    game->promo.OnCrossPromoButtonPressed();
    EXPECT_EQ(s.links.opened, std::vector<std::string>{"https://apps.test/a"}) << "the iOS list off Android";
    // The platform changes before the promotion runs again, so the expectation holds whether the
    // routine or the press reads it.
    s.system.kind = PlatformKind::Android;
    promote();
    game->promo.OnCrossPromoButtonPressed();
    EXPECT_EQ(s.links.opened.back(), "https://play.test/a");
}

TEST_F(CrossPromoFixture, LanguageFilterAndBlanksAfterCommas)
{
    const struct {
        const char* why;
        std::u16string langs;
        int32_t langEnabled;  // -1: absent
        std::set<int> drawn;  // indexes that may be shown
    } cases[] = {
        {"ES filtered when the switch is absent", u"ES,EN,ES", -1, {1}},
        {"ES filtered with any value but 5", u"ES,EN,ES", 3, {1}},
        {"5 turns the filter off", u"ES,EN,ES", 5, {0, 1, 2}},
        {"a blank before ES is not ES", u"ES, ES,ES", -1, {1}},
        {"lower case is not ES", u"es,ES,ES", -1, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Preferences outlive a case: without this the fourth case, which wants the switch absent,
        // would still find the 5 stored by the third and draw Spanish entries too.
        s.prefs.ints.erase("lang_enabled");
        if (c.langEnabled >= 0) s.prefs.setInt("lang_enabled", c.langEnabled);
        // Blanks after the commas, as a list written by hand has them.
        lists(u"https://promo.test/0.png, https://promo.test/1.png, https://promo.test/2.png", c.langs,
              u"https://apps.test/0, https://apps.test/1, https://apps.test/2");
        for (int i = 0; i < 3; ++i) serve("https://promo.test/" + std::to_string(i) + ".png");
        // Comparing the whole set works both ways: a filtered index that turns up fails, and so
        // does an allowed one that none of the 60 seeds draws. For \"ES, ES,ES\" only index 1 may
        // appear, since its entry keeps the leading blank.
        std::set<int> seen;
        for (std::uint32_t seed = 0; seed < 60; ++seed) {
            s.random.seed(seed);
            s.http.requests.clear();
            s.links.opened.clear();
            promote();
            ASSERT_TRUE(game->promo.views.CrossPromo->activeSelf());
            const int shown = game->promo.randomNumber;
            seen.insert(shown);
            ASSERT_EQ(imageRequests(),
                      std::vector<std::string>{"https://promo.test/" + std::to_string(shown) + ".png"});
            game->promo.OnCrossPromoButtonPressed();
            ASSERT_EQ(s.links.opened, std::vector<std::string>{"https://apps.test/" + std::to_string(shown)});
        }
        EXPECT_EQ(seen, c.drawn);
    }
}

TEST_F(CrossPromoFixture, OfflineEachSwitchToProfileWritesOneErrorLineAndKeepsTheIconHidden)
{
    lists(u"https://promo.test/a.png", u"EN", u"https://apps.test/a");
    serve("https://promo.test/a.png");
    s.http.offline = true;
    // The log is not cleared between visits, so the counts add up: after the second visit both
    // must be 2. As the named line and the total of errors are equal, neither the check nor the
    // way back to Home may log another error.
    for (int visit = 1; visit <= 3; ++visit) {
        game->ChangeScreen(u"Button Profile");
        driver.steps(3);
        game->ChangeScreen(u"Button Home");
        driver.steps(3);
        EXPECT_EQ(s.log.count("Error: Could not resolve host"), visit);
        EXPECT_EQ(s.log.errors(), visit);
        EXPECT_FALSE(game->promo.views.CrossPromo->activeSelf());
    }
    EXPECT_TRUE(imageRequests().empty());
}

TEST_F(CrossPromoFixture, IconStaysHiddenWhenThereIsNothingToShow)
{
    const std::u16string two = u"https://promo.test/a.png,https://promo.test/a.png";
    const struct {
        const char* why;
        bool hasLists;
        std::u16string icons, langs, ios;
        int firstDraw;  // the promotion drawn first, or -1 for any
        Picture served;
        bool servedOk;
        // Having no list or a failed download is quiet. Lists that do not match up, no entry left
        // by the language filter, or an unusable picture cost one error line for each promotion
        // started.
        int errorLines;
        // Only the failing address and the two unusable pictures get as far as a request; the
        // other cases must end before the network is asked.
        bool downloads;  // whether an icon is asked for
    } cases[] = {
        {"no icon list", false, u"", u"", u"", -1, picture(64, 64), true, 0, false},
        {"an empty icon list", true, u"", u"EN", u"https://apps.test/a", -1, picture(64, 64), false, 0, false},
        {"an icon list of blanks", true, u"  ", u"EN", u"https://apps.test/a", -1, picture(64, 64), true, 0, false},
        {"the drawn promotion has no icon address", true, u" ,https://promo.test/a.png", u"EN,EN",
         u"https://apps.test/a,https://apps.test/b", 0, picture(64, 64), true, 1, false},
        {"the download fails", true, u"https://promo.test/missing.png", u"EN", u"https://apps.test/a", -1,
         picture(64, 64), false, 0, true},
        {"every promotion is Spanish", true, two, u"ES,ES", u"https://apps.test/a,https://apps.test/b", -1,
         picture(64, 64), true, 1, false},
        {"Spanish, and no language for the other", true, two, u"ES", u"https://apps.test/a,https://apps.test/b", -1,
         picture(64, 64), true, 1, false},
        {"the drawn promotion has no language", true, two, u"EN", u"https://apps.test/a,https://apps.test/b", 1,
         picture(64, 64), true, 1, false},
        {"the drawn promotion has no store page", true, two, u"ES,EN", u"https://apps.test/a", -1, picture(64, 64),
         true, 1, false},
        {"a picture bigger than an icon", true, u"https://promo.test/a.png", u"EN", u"https://apps.test/a", -1,
         picture(4000, 10), true, 1, true},
        {"an empty picture", true, u"https://promo.test/a.png", u"EN", u"https://apps.test/a", -1, Picture{}, true,
         1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        s.prefs.strings.clear();
        if (c.hasLists) lists(c.icons, c.langs, c.ios);
        s.http.images.clear();
        if (c.servedOk) serve("https://promo.test/a.png", c.served);
        for (std::uint32_t seed = 0; seed < 8; ++seed) {
            // Where a case depends on which of two entries is drawn, all eight rounds use the seed
            // that gives that draw; the others use seeds 0 to 7.
            s.random.seed(c.firstDraw < 0 ? seed : test::seedFor({{2, c.firstDraw}}));
            s.log.clear();
            s.http.requests.clear();
            promote();
            EXPECT_FALSE(game->promo.views.CrossPromo->activeSelf());
            EXPECT_EQ(s.log.errors(), c.errorLines);
            EXPECT_EQ(!imageRequests().empty(), c.downloads) << "asked for: " << ::testing::PrintToString(imageRequests());
            EXPECT_EQ(game->running(""), 0) << "the routine has ended";
        }
    }
    // A press on a promotion that was never shown opens nothing.
    s.links.opened.clear();
    // The last case left a store list with a single address, so index 7 lies past its end and the
    // press must find nothing to open.
    game->promo.randomNumber = 7;
    game->promo.OnCrossPromoButtonPressed();
    EXPECT_TRUE(s.links.opened.empty());
}

namespace {

// Holds every request until the test answers it, in the order the test chooses.
class HeldHttp final : public HttpClient {
public:
    // One of the two callbacks is set and the other is null; answer() tells a page request from a
    // picture request by that.
    struct Held {
        std::string url;
        std::function<void(const HttpResult&)> page;
        std::function<void(const ImageResult&)> image;
    };
    std::vector<Held> held;
    void get(const std::string& url, std::function<void(const HttpResult&)> done) override
    {
        held.push_back({url, std::move(done), nullptr});
    }
    void request(const HttpRequest& r, std::function<void(const HttpResult&)> done) override
    {
        held.push_back({r.url, std::move(done), nullptr});
    }
    void getImage(const std::string& url, std::function<void(const ImageResult&)> done) override
    {
        held.push_back({url, nullptr, std::move(done)});
    }
    void poll() override {}
    // Answers the held request at `index`: the page "ok", or icon i as a picture i + 100 wide.
    void answer(std::size_t index)
    {
        // The entry is taken out before its callback runs, because the callback may send a new
        // request, which appends to the same vector.
        Held h = std::move(held.at(index));
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(index));
        if (h.page) h.page(HttpResult{true, "", 200, "ok"});
        // The width carries the icon's number: an address ending in 2 gives a picture 102 wide.
        // This needs addresses that end in a single digit.
        if (h.image) h.image(ImageResult{true, "", picture(100 + (h.url.back() - '0'), 50)});
    }
};

}  // namespace

TEST_F(CrossPromoFixture, TwoOverlappingPromotionsOpenThePageOfTheIconShown)
{
    HeldHttp http;
    s.services.http = &http;
    lists(u"https://promo.test/0, https://promo.test/1, https://promo.test/2, https://promo.test/3", u"EN,EN,EN,EN",
          u"https://apps.test/0,https://apps.test/1,https://apps.test/2,https://apps.test/3");
    for (bool laterDownloadFirst : {false, true}) {
        for (std::uint32_t seed = 0; seed < 12; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (laterDownloadFirst ? ", the second download first" : ""));
            s.random.seed(seed);
            s.links.opened.clear();
            // The start's promotion and a switch to the profile's, both checking at once.
            game->promo.views.CrossPromo->setActive(false);
            game->start(game->promo.ShowCrossPromo());
            game->promo.views.CrossPromo->setActive(false);
            game->start(game->promo.ShowCrossPromo());
            // Answering removes the entry, so the second check has moved to index 0 by the next
            // call. The step after them lets both routines go on to their downloads.
            http.answer(0);
            http.answer(0);
            driver.step();
            ASSERT_EQ(http.held.size(), 2u);  // both downloads
            http.answer(laterDownloadFirst ? 1 : 0);
            driver.step();
            http.answer(0);
            driver.step();
            ASSERT_TRUE(game->promo.views.CrossPromo->activeSelf());
            // Turns the width back into the index of the picture on screen. The press must open
            // that entry's page even when the other promotion made the later draw.
            const int shown = game->promo.views.textureImage->image()->picture->width - 100;
            game->promo.OnCrossPromoButtonPressed();
            EXPECT_EQ(s.links.opened, std::vector<std::string>{"https://apps.test/" + std::to_string(shown)});
        }
    }
    // The held client ends with this function, so the services get the fixture's own client back
    // first.
    s.services.http = &s.http;
}
