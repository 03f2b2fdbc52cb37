#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "game/ButtonScale.h"
#include "game/Game.h"
#include "game/MouseClick.h"
#include "startup/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "views/SoundManager.h"
#include "records/DayData.h"
#include "startup/DayLoader.h"
#include "platform/Text.h"
#include "support/BundledContent.h"
#include "support/Doubles.h"
#include "support/PuzzleScene.h"

using namespace hexaletra;

namespace {

// A day record as the database holds it.
DayData escrito()
{
    DayData d;
    d.DAY_ID = u"20220401";
    d.YEAR = u"1605";
    d.HISTORY = u"Se publica la primera parte del Quijote.";
    d.MAINLETTER = u"r";
    d.MAINWORD = u"escrito";
    d.DICCIO = u"río, tres, cierto, corte, trío, cortés, torció, secreto, risco, otro";
    d.YESTERDAY = u"peña, caño";
    d.YESTERDAYMAIN = u"peñasco";
    d.YLETTER = u"a";
    return d;
}

// The letter pad of the game scene: seven tiles (each an object with a hexagon, a child label,
// MouseClick and ButtonScale) in the letters group, the word line and the day's texts.
struct LetterPadFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.05f};
    test::PuzzleScene puzzle;
    DayLoader* dayLoader = nullptr;
    GamePreferencesManager* savegame = nullptr;
    ParseWords* parse = nullptr;
    Game* game = nullptr;
    SoundManager* sound = nullptr;
    std::array<SceneObject*, 7> tiles{};  // outer positions 0 to 5, then the centre
    std::array<TextLabel*, 7> tileLabels{};
    std::array<ButtonScale*, 7> pulses{};

    void SetUp() override
    {
        driver.engine().registerScene("Game", [this](Engine&, SceneObject& root) { build(root); });
        driver.load("Game");
    }

    TextLabel* label(SceneObject& parent, const std::string& name)
    {
        SceneObject* o = parent.addChild(name);
        return &o->addLabel();
    }

    void build(SceneObject& root)
    {
        puzzle = test::PuzzleScene::build(root);
        dayLoader = puzzle.dayLoader;
        savegame = puzzle.savegame;
        parse = puzzle.parse;

        SceneObject* manager = root.addChild("GameManager");
        manager->setActive(false);  // the controller's frame step is not under test
        game = manager->addComponent<Game>();
        sound = manager->addComponent<SoundManager>();
        auto touch = std::make_shared<AudioClip>();
        touch->name = "touch";
        sound->TouchLetter = touch;

        game->parseWords = parse;
        game->savegame = savegame;
        game->dayLoader = dayLoader;

        game->pad.views.yearTXT = label(root, "yearTXT");
        game->pad.views.infoDataTXT = label(root, "infoDataTXT");
        game->pad.views.totalWordsTXT = label(root, "totalWordsTXT");
        game->pad.views.theWord = label(root, "theWord");

        SceneObject* group = root.addChild("LettersGroup");
        group->addGroup();
        group->rect.sizeDelta = {1080, 1080};
        game->pad.views.LettersGroup = group;
        const Vec2 at[7] = {{0, 200}, {173, 100}, {173, -100}, {0, -200}, {-173, -100}, {-173, 100}, {0, 0}};
        const char* names[7] = {"LT01", "LT02", "LT03", "LT04", "LT05", "LT06", "centerLT"};
        TextLabel** labels[7] = {&game->pad.views.LT01,    &game->pad.views.LT02, &game->pad.views.LT03,
                                 &game->pad.views.LT04,    &game->pad.views.LT05, &game->pad.views.LT06,
                                 &game->pad.views.centerLT};
        for (int i = 0; i < 7; ++i) {
            SceneObject* tile = group->addChild(std::string("Tile") + std::to_string(i));
            tile->rect.anchoredPosition = at[i];
            tile->rect.sizeDelta = {150, 150};
            tile->addImage().shape = Shape::Hexagon;
            *labels[i] = label(*tile, names[i]);
            auto* pulse = tile->addComponent<ButtonScale>();
            pulse->theButton = tile;
            auto* click = tile->addComponent<MouseClick>();
            click->addLetter = i == 6 ? 7 : i;
            click->game = game;
            click->playSound = sound;
            click->buttonScale = pulse;
            tiles[static_cast<std::size_t>(i)] = tile;
            tileLabels[static_cast<std::size_t>(i)] = *labels[i];
            pulses[static_cast<std::size_t>(i)] = pulse;
        }
    }

    // What the game's start does with a loaded day: the record's texts into the loading
    // component, found-flags sized to the list, the puzzle built, copied and dealt.
    void start(const DayData& d)
    {
        puzzle.copyDay(d);
        const auto entries = std::count(d.DICCIO.begin(), d.DICCIO.end(), u',') + 2;
        puzzle.setFlags(std::vector<int32_t>(static_cast<std::size_t>(entries), 0));
        parse->initData();
        game->pad.initData();
        game->pad.ShuffleLetters();
        game->pad.ClearWord();
        driver.run(0.7f);  // fade out, deal, fade in
    }

    std::u16string shown(std::size_t tile) const { return tileLabels[tile]->text; }
    const std::u16string& line() const { return game->pad.views.theWord->text; }

    // The tile that shows a letter: the centre first, then the outer positions.
    SceneObject* tileFor(char16_t letter) const
    {
        if (shown(6) == std::u16string(1, letter)) return tiles[6];
        for (std::size_t p = 0; p < 6; ++p)
            if (shown(p) == std::u16string(1, letter)) return tiles[p];
        return nullptr;
    }

    void typeByPress(const std::u16string& word)
    {
        for (char16_t c : word) {
            SceneObject* t = tileFor(c);
            ASSERT_NE(t, nullptr) << "no tile for " << static_cast<int>(c);
            driver.press(t);
        }
    }
    void typeByTap(const std::u16string& word)
    {
        for (char16_t c : word) {
            SceneObject* t = tileFor(c);
            ASSERT_NE(t, nullptr) << "no tile for " << static_cast<int>(c);
            driver.tap(t);
            driver.step();
        }
    }
    std::vector<std::u16string> outerShown() const
    {
        std::vector<std::u16string> v;
        for (std::size_t p = 0; p < 6; ++p) v.push_back(shown(p));
        return v;
    }
};

std::vector<std::u16string> sorted(std::vector<std::u16string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST_F(LetterPadFixture, ADayIsBuiltDealtAndAWordOfItsListTypedTileByTile)
{
    start(test::bundledDay("20220401"));  // DOQUIER around the U
    EXPECT_EQ(game->pad.views.yearTXT->text, u"1 DE ABRIL");
    EXPECT_EQ(game->pad.views.infoDataTXT->text,
              u"Hoy hay 32 palabras con la U en el centro; 3 de ellas usan las siete letras.");
    EXPECT_EQ(game->pad.views.totalWordsTXT->text, u"32");
    EXPECT_EQ(shown(6), u"U");
    EXPECT_EQ(sorted(outerShown()), sorted({u"D", u"O", u"Q", u"I", u"E", u"R"}));
    EXPECT_FLOAT_EQ(game->pad.views.LettersGroup->group()->alpha, 1.0f);
    EXPECT_EQ(game->pad.diccionario, &parse->words());

    // "REQUERÍ" is typed with its plain letters and matches its folded form.
    typeByPress(u"REQUERI");
    EXPECT_EQ(line(), u"REQUERI");
    EXPECT_EQ(game->pad.countLet, 7);
    const auto& list = *game->pad.diccionario;
    const auto at = std::find(list.begin(), list.end(), line());
    ASSERT_NE(at, list.end());
    EXPECT_EQ(parse->realWords()[static_cast<std::size_t>(at - list.begin())], u"REQUERÍ");
    EXPECT_EQ(s.audio.count("touch"), 7);

    // Every word of the day can be typed on these tiles.
    for (const std::u16string& word : list) {
        SCOPED_TRACE(toUtf8(word));
        game->pad.ClearWord();
        typeByPress(word);
        EXPECT_EQ(line(), word);
        EXPECT_EQ(game->pad.countLet, static_cast<int32_t>(word.size()));
    }
}

TEST_F(LetterPadFixture, ADayWhoseLettersIncludeEnyeIsTypedThroughTaps)
{
    start(test::bundledDay("20220911"));  // ESPAÑOL around the Ñ
    EXPECT_EQ(shown(6), u"Ñ");
    EXPECT_EQ(sorted(outerShown()), sorted({u"E", u"S", u"P", u"A", u"O", u"L"}));
    typeByTap(u"SEÑALO");
    EXPECT_EQ(line(), u"SEÑALO");
    EXPECT_EQ(game->pad.countLet, 6);
    const auto& list = *game->pad.diccionario;
    const auto at = std::find(list.begin(), list.end(), line());
    ASSERT_NE(at, list.end());
    EXPECT_EQ(parse->realWords()[static_cast<std::size_t>(at - list.begin())], u"SEÑALÓ");
}

TEST_F(LetterPadFixture, EveryDealShowsEachOuterLetterOnceAndPressesAppendWhatTheTileShows)
{
    DayData planeta = escrito();
    planeta.MAINWORD = u"planeta";
    planeta.MAINLETTER = u"l";
    planeta.DICCIO = u"plan";
    start(planeta);
    std::set<std::vector<int32_t>> orders;
    for (int deal = 0; deal < 12; ++deal) {
        SCOPED_TRACE(deal);
        std::vector<int32_t> sortedList = game->pad.list;
        std::sort(sortedList.begin(), sortedList.end());
        EXPECT_EQ(sortedList, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
        orders.insert(game->pad.list);
        // The repeated A shows on two tiles.
        EXPECT_EQ(sorted(outerShown()), sorted({u"P", u"A", u"N", u"E", u"T", u"A"}));
        EXPECT_EQ(shown(6), u"L");
        for (std::size_t p = 0; p < 6; ++p) {
            game->pad.ClearWord();
            driver.press(tiles[p]);
            EXPECT_EQ(line(), shown(p));
        }
        game->pad.ClearWord();
        driver.press(tiles[6]);
        EXPECT_EQ(line(), u"L");
        game->pad.ShuffleLetters();
        driver.run(0.7f);
    }
    EXPECT_GT(orders.size(), 1u);  // the order is drawn, not fixed
}

TEST_F(LetterPadFixture, TheTwentyFirstLetterIsRefusedButTheTileStillPulsesAndSounds)
{
    start(escrito());
    for (int i = 0; i < 20; ++i) driver.press(tiles[static_cast<std::size_t>(i % 7)]);
    ASSERT_EQ(game->pad.countLet, 20);
    const std::u16string full = line();
    ASSERT_EQ(full.size(), 20u);
    driver.run(0.5f);  // every pulse has ended
    ButtonScale* pulse = pulses[3];
    ASSERT_TRUE(pulse->isReady());

    driver.press(tiles[3]);
    EXPECT_EQ(line(), full);
    EXPECT_EQ(game->pad.countLet, 20);
    EXPECT_FALSE(pulse->isReady());
    driver.run(0.2f);
    EXPECT_GT(tiles[3]->rect.localScale.x, 1.0f);
    EXPECT_EQ(s.audio.count("touch"), 21);
}

TEST_F(LetterPadFixture, RemoveAndClearKeepTheCountInStepWithTheLine)
{
    start(escrito());
    game->pad.RemoveLetter();
    EXPECT_EQ(line(), u"");
    EXPECT_EQ(game->pad.countLet, 0);

    driver.press(tiles[6]);
    driver.press(tiles[0]);
    driver.press(tiles[1]);
    const std::u16string three = line();
    game->pad.RemoveLetter();
    EXPECT_EQ(line(), three.substr(0, 2));
    EXPECT_EQ(game->pad.countLet, 2);

    // Two presses on one tile within a pulse: both letters count, the pulse runs once.
    driver.press(tiles[2]);
    driver.press(tiles[2]);
    EXPECT_EQ(line(), three.substr(0, 2) + shown(2) + shown(2));
    EXPECT_EQ(game->pad.countLet, 4);
    driver.run(0.6f);
    EXPECT_FLOAT_EQ(tiles[2]->rect.localScale.x, 1.0f);

    game->pad.ClearWord();
    EXPECT_EQ(line(), u"");
    EXPECT_EQ(game->pad.countLet, 0);
}

TEST_F(LetterPadFixture, ShufflesKeepTheWordAndEachOneDealsWhenItsFadeEnds)
{
    start(escrito());
    typeByPress(u"RIO");
    driver.press(tiles[0]);
    const std::u16string before = shown(0);
    EXPECT_EQ(line(), u"RIO" + before);

    game->pad.ShuffleLetters();
    driver.run(0.1f);
    // Still fading out: the tile adds the letter it still shows.
    EXPECT_LT(game->pad.views.LettersGroup->group()->alpha, 1.0f);
    EXPECT_EQ(shown(0), before);
    driver.press(tiles[0]);
    EXPECT_EQ(line(), u"RIO" + before + before);
    game->pad.ShuffleLetters();  // a second shuffle within 0.3 s

    // The first fade-out ends at 0.3 s and deals; blank the labels to see the second deal.
    driver.run(0.25f);
    for (std::size_t p = 0; p < 7; ++p) tileLabels[p]->text.clear();
    driver.run(0.1f);  // the second fade-out ends at 0.4 s
    EXPECT_EQ(shown(6), u"R");
    EXPECT_EQ(sorted(outerShown()), sorted({u"E", u"S", u"C", u"I", u"T", u"O"}));
    driver.run(0.5f);
    EXPECT_FLOAT_EQ(game->pad.views.LettersGroup->group()->alpha, 1.0f);
    EXPECT_EQ(line(), u"RIO" + before + before);  // shuffles never touch the word line

    // A single shuffle deals once.
    game->pad.ShuffleLetters();
    driver.run(0.35f);
    for (std::size_t p = 0; p < 7; ++p) tileLabels[p]->text.clear();
    driver.run(0.5f);
    EXPECT_EQ(shown(6), u"");
}

TEST_F(LetterPadFixture, PressesBeforeTheFirstDealLeaveTheCountInStep)
{
    // The puzzle is copied, but the first deal's fade-out has not ended yet.
    dayLoader->mainWordDB = u"escrito";
    dayLoader->mainLetterDB = u"r";
    dayLoader->diccioDB = u"tres";
    parse->initData();
    game->pad.initData();
    game->pad.ShuffleLetters();
    game->pad.ClearWord();
    for (std::size_t p = 0; p < 6; ++p) driver.press(tiles[p]);
    EXPECT_EQ(line(), u"");
    EXPECT_EQ(game->pad.countLet, 0);
    driver.press(tiles[6]);  // the centre letter is known already
    EXPECT_EQ(line(), u"R");
    EXPECT_EQ(game->pad.countLet, 1);
    game->pad.addLetter(6);  // no tile has index 6
    EXPECT_EQ(game->pad.countLet, 1);
    driver.run(0.4f);
    driver.press(tiles[0]);
    EXPECT_EQ(game->pad.countLet, 2);
    EXPECT_EQ(line(), u"R" + shown(0));
}
