/*
 * Tests the share button from the press to the request handed to the share service. A press puts
 * the share screen up with its score, the next frame is captured into a picture in the cache
 * folder, and the request follows within that same driver step. The fixture points the fake system
 * at a temporary folder and notes for each drawn frame whether the share screen was showing.
 * Picture contents are checked through the fake's short text, or through real PNG bytes where the
 * header matters.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "services/PngWriter.h"
#include "support/TempFolder.h"
#include "support/ExtrasScene.h"

using namespace hexaletra;
namespace fs = std::filesystem;

namespace {

// The test system's screen, written by the game's real PNG encoder.
struct PngSystem : test::FakeSystem {
    // Only the writing is replaced: window size and cache folder are still the fake's fields,
    // which the test sets.
    bool writePng(const RgbImage& image, const std::string& path) override
    {
        return writeRgbPng(image, path, nullptr);
    }
};

struct ShareFixture : test::ExtrasScene {
    // Declared before `cache`, whose initial value is made from it.
    test::TempFolder folder;
    fs::path cache = folder / "cache";  // not there yet: made when the first share asks for it
    std::vector<bool> screenAtDraw;     // whether the share screen was up in each drawn frame

    void SetUp() override
    {
        ExtrasScene::SetUp();
        s.system.cache = cache.string();
        driver.engine().onDraw = [this] { screenAtDraw.push_back(share->shareScreen->activeSelf()); };
    }
    std::string file() const { return (cache / "Hexaletra.png").string(); }
    // Read in binary so that the bytes arrive unchanged. A file that is not there gives an empty
    // string.
    std::string bytes() const
    {
        std::ifstream f(file(), std::ios::binary);
        std::stringstream content;
        content << f.rdbuf();
        return content.str();
    }
    std::size_t filesInCache() const
    {
        // The iterator throws if the folder does not exist, so this is for use after a share has
        // made it.
        std::size_t n = 0;
        for (auto& e : fs::directory_iterator(cache)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
};

std::uint32_t bigEndian(const std::string& b, std::size_t at)
{
    // Bytes 00 00 01 68 give 1 * 256 + 104 = 360. The cast matters from 0x80 up: in 405, which is
    // 01 95, a signed 0x95 would be negative and fill the upper bits with ones. Needs four bytes
    // from `at` on.
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

}  // namespace

TEST_F(ShareFixture, LabelStatesTodaysScoreAndTheTextTheWordsFound)
{
    const struct {
        int32_t score, words;
        std::u16string label, text;
    } cases[] = {
        {0, 0, u"¡Hoy llevo 0 puntos en Hexaletra!", u"¡He descubierto 0 palabras!  ¡Supérame si puedes! ;)"},
        {1234, 12, u"¡Hoy llevo 1234 puntos en Hexaletra!",
         u"¡He descubierto 12 palabras!  ¡Supérame si puedes! ;)"},
    };
    for (const auto& c : cases) {
        // Emptied so that the request at index 0 is this turn's. The log is kept, and its count
        // stays at 1 because each case has a different text.
        s.share.requests.clear();
        savegame->progress.todayScore = c.score;
        game->score.aciertos = c.words;
        share->ShareScreen();
        EXPECT_EQ(share->scoreText->text, c.label);
        driver.step();
        ASSERT_EQ(s.share.requests.size(), 1u);
        const auto& r = s.share.requests[0];
        EXPECT_EQ(r.path, file());
        EXPECT_EQ(r.subject, u"# HEXALETRA #");
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.url, share->webSite);
        EXPECT_EQ(s.log.count("share done: " + toUtf8(c.text)), 1);
    }
}

TEST_F(ShareFixture, ShareScreenIsUpInExactlyTheFrameThatIsCaptured)
{
    share->ShareScreen();
    EXPECT_TRUE(share->shareScreen->activeSelf());
    EXPECT_TRUE(s.share.requests.empty()) << "nothing before the frame is drawn";
    driver.step();
    EXPECT_EQ(screenAtDraw, std::vector<bool>{true});
    EXPECT_FALSE(share->shareScreen->activeSelf());
    EXPECT_EQ(s.share.requests.size(), 1u);
    driver.step();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(screenAtDraw, (std::vector<bool>{true, false}));
}

TEST_F(ShareFixture, TwoSharesInARowLeaveOneFileOfTheSecond)
{
    // The two widths tell the pictures apart, so the exact text at the end shows that the second
    // replaced the first.
    s.system.width = 300;
    share->ShareScreen();
    driver.step();
    s.system.width = 320;
    share->ShareScreen();
    driver.step();
    ASSERT_EQ(s.share.requests.size(), 2u);
    EXPECT_EQ(s.share.requests[0].path, s.share.requests[1].path);
    EXPECT_EQ(filesInCache(), 1u);
    EXPECT_EQ(bytes(), "PNG 320x960");
}

TEST_F(ShareFixture, ThePictureIsAnRgbPngOfTheWindowsPixelSize)
{
    PngSystem system;
    system.cache = cache.string();
    s.services.system = &system;
    for (auto [w, h] : {std::pair{360, 640}, std::pair{405, 720}}) {
        system.width = w;
        system.height = h;
        share->ShareScreen();
        driver.step();
        const std::string png = bytes();
        // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk, which covers each
        // index read below.
        ASSERT_GE(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        // IHDR's data begins at byte 16, after signature, chunk length and chunk name: four bytes
        // of width, then four of height.
        EXPECT_EQ(bigEndian(png, 16), static_cast<std::uint32_t>(w));
        EXPECT_EQ(bigEndian(png, 20), static_cast<std::uint32_t>(h));
        EXPECT_EQ(png[24], 8) << "8 bits a channel";
        EXPECT_EQ(png[25], 2) << "colour type 2: RGB, no alpha";
        EXPECT_EQ(filesInCache(), 1u) << "the second share replaces the first";
    }
    EXPECT_EQ(s.share.requests.size(), 2u);
    // `system` is a local and ends with this body, before the fixture's teardown, so the services
    // point at the fixture's own again.
    s.services.system = &s.system;
}

TEST_F(ShareFixture, AFailedWriteIsLoggedAndNothingIsHandedOn)
{
    s.system.failWrites = true;
    share->ShareScreen();
    driver.step();
    EXPECT_TRUE(s.share.requests.empty());
    // The share screen has to go down after a failure too, or it would stay over the game.
    EXPECT_FALSE(share->shareScreen->activeSelf());
    EXPECT_EQ(s.log.count("share: could not write " + file()), 1);
    EXPECT_EQ(s.log.countContaining("share done"), 0);
}
