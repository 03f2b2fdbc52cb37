/*
 * Tests what a desktop share leaves behind: text and address on SDL's clipboard, the picture's
 * path in the log, and a notice in the running scene. The fixture joins a headless driver to the
 * share sheet, and the tests run it for simulated seconds to see the notice come and go. The last
 * test needs neither and checks only how the notice words the picture's folder.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "sdl/DesktopShareSheet.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// SDL's clipboard needs its video part; the dummy driver keeps the text in memory.
struct ShareSheetFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.5f};
    // Built from the driver's engine and the log, so it is declared after both and destroyed
    // before them. The 4 is the notice's time in seconds.
    DesktopShareSheet sheet{driver.engine(), s.log, 4.0f};

    void SetUp() override
    {
        // Must come before the init below, where SDL chooses its video driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        driver.engine().registerScene("Game", [](Engine&, SceneObject& root) { root.addChild("Board")->addImage(); });
        driver.load("Game");
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    std::string clipboard()
    {
        // SDL hands over a copy that the caller frees. A null must not reach std::string, so it
        // reads as empty text.
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }
};

}  // namespace

TEST_F(ShareSheetFixture, TextAndAddressGoToTheClipboardAndThePlayerIsToldWhereThePictureIs)
{
    const std::u16string text = u"¡He descubierto 3 palabras!  ¡Supérame si puedes! ;)";
    sheet.share("/tmp/cache/Hexaletra.png", u"# HEXALETRA #", text, "https://hexaletra.org");

    EXPECT_EQ(clipboard(), "¡He descubierto 3 palabras!  ¡Supérame si puedes! ;) https://hexaletra.org");
    EXPECT_EQ(s.log.count("share: picture saved at /tmp/cache/Hexaletra.png; text copied to the clipboard"), 1);
    SceneObject* notice = driver.find(DesktopShareSheet::kNoticeName);
    ASSERT_NE(notice, nullptr);
    // The notice names the folder; the whole path is in the log only.
    const std::u16string told = driver.find(DesktopShareSheet::kNoticeTextName)->label()->text;
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test.
    EXPECT_EQ(told.rfind(u"Imagen guardada en la carpeta de Hexaletra", 0), 0u) << toUtf8(told);
    EXPECT_EQ(told.find(u"/tmp/cache"), std::u16string::npos) << toUtf8(told);
    EXPECT_NE(told.find(u"Texto copiado al portapapeles"), std::u16string::npos) << toUtf8(told);

    // 3.5 seconds fall short of the sheet's 4, and one more makes 4.5.
    driver.run(3.5f);
    EXPECT_NE(driver.find(DesktopShareSheet::kNoticeName), nullptr);
    driver.run(1.0f);
    EXPECT_EQ(driver.find(DesktopShareSheet::kNoticeName), nullptr) << "the notice goes after its time";
}

TEST_F(ShareSheetFixture, ASecondShareReplacesTheNoticeAndAReloadTakesItAway)
{
    sheet.share("/tmp/a.png", u"# HEXALETRA #", u"uno", "https://hexaletra.org");
    driver.step();
    sheet.share("/tmp/a.png", u"# HEXALETRA #", u"dos", "https://hexaletra.org");
    driver.step();
    // Counted among the root's children, because `find` gives back a single object and would not
    // show a second notice.
    int notices = 0;
    for (auto& c : driver.engine().root().children())
        if (c->name == DesktopShareSheet::kNoticeName) ++notices;
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(clipboard(), "dos https://hexaletra.org");

    driver.load("Game");
    EXPECT_EQ(driver.find(DesktopShareSheet::kNoticeName), nullptr);
    driver.run(5.0f);  // the notice's timer went with it: nothing left to step
}

TEST(DesktopShareNotice, NamesTheFolderAndWhereItLiesUnderTheHomeNeverTheHomesPath)
{
    const std::u16string folder = u"Imagen guardada en la carpeta de Hexaletra";
    struct Case {
        const char* path;
        const char* home;
        std::u16string told;
    };
    // The file name is dropped and the home becomes "~", with or without its closing slash.
    // "/home/anabel" shares only letters with "/home/ana", and "/home/ana/../bea" begins inside
    // the home but leaves it.
    const Case cases[] = {
        {"/home/ana/.cache/hexaletra/Hexaletra.png", "/home/ana", folder + u"\n~/.cache/hexaletra"},
        {"/home/ana/.cache/hexaletra/Hexaletra.png", "/home/ana/", folder + u"\n~/.cache/hexaletra"},
        {"/home/ana/Hexaletra.png", "/home/ana", folder + u"\n~"},
        // Outside the home, or a home that only begins like the folder: the folder by name only.
        {"/tmp/cache/Hexaletra.png", "/home/ana", folder},
        {"/home/anabel/cache/Hexaletra.png", "/home/ana", folder},
        {"/home/ana/../bea/cache/Hexaletra.png", "/home/ana", folder},
        {"/home/ana/.cache/hexaletra/Hexaletra.png", "", folder},
        {"/home/ana/.cache/hexaletra/Hexaletra.png", nullptr, folder},
    };
    for (const Case& c : cases) {
        // Adding a null pointer to a string is undefined, so a missing home gets words of its own.
        SCOPED_TRACE(std::string(c.path) + " under " + (c.home ? c.home : "(no home)"));
        EXPECT_EQ(toUtf8(DesktopShareSheet::savedMessage(c.path, c.home)), toUtf8(c.told));
    }
}
