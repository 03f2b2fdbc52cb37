/*
 * Checks which address UrlOpener hands to the link service. OpenStores chooses the page from the
 * platform at the moment of the call and keeps it for lastStoreUrl, while Open passes Url on as it
 * stands.
 */
#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "extras/UrlOpener.h"
#include "startup/Config.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

struct UrlOpenerFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services};
    UrlOpener* link = nullptr;
    void SetUp() override
    {
        driver.engine().registerScene("Game", [this](Engine&, SceneObject& root) {
            link = root.addChild("RateButton")->addComponent<UrlOpener>();
            link->webPage = "https://hexaletra.test/";
        });
        driver.load("Game");
    }
};

}  // namespace

TEST_F(UrlOpenerFixture, RateButtonOpensTheStorePageOfThePhoneAndTheGamesWebPageElsewhere)
{
    const std::string web = "https://hexaletra.test/";
    const struct {
        PlatformKind platform;
        const std::string& page;
    } cases[] = {
        {PlatformKind::Android, Config::GP},
        {PlatformKind::IOS, Config::APPLE},
        {PlatformKind::Other, web},  // a desktop has no app store of ours
    };
    for (const auto& c : cases) {
        // Emptied for each case, because the list is compared as a whole and must hold exactly one
        // link.
        s.links.opened.clear();
        s.system.kind = c.platform;
        link->OpenStores();
        EXPECT_EQ(s.links.opened, std::vector<std::string>{c.page});
        EXPECT_EQ(link->lastStoreUrl(), c.page);
    }
    EXPECT_NE(Config::GP, Config::APPLE);
}

TEST_F(UrlOpenerFixture, LinkButtonOpensItsAddressUnchanged)
{
    // The query and the trailing space are deliberate: they would show any trimming or encoding.
    link->Url = "https://hexaletra.org/ayuda?de=juego ";
    link->Open();
    EXPECT_EQ(s.links.opened, std::vector<std::string>{"https://hexaletra.org/ayuda?de=juego "});
}
