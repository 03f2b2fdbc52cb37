/*
 * Checks how the puzzle component turns a day's stored texts into upper-cased word lists, outer
 * letters and counts of found words. Except for the fresh component, a test copies a day into the
 * scene, sets the found flags and then calls initData, which builds from both.
 * checkTotalDiscovered later recounts the flags and may complete the day. The component and the
 * progress store share one flags array, so a write through either side is seen by the other.
 */
#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "startup/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "startup/DayLoader.h"
#include "support/Doubles.h"
#include "support/PuzzleScene.h"

using namespace hexaletra;

namespace {

using Words = std::vector<std::u16string>;
using Letters = std::array<std::u16string, 6>;

// The puzzle component wired to a loading component and a progress store, as in the game scene.
struct ParseWordsFixture : ::testing::Test {
    test::TestServices s;
    // Built from s.services, so it has to stay declared after s: members are initialised in the
    // order they are declared.
    HeadlessDriver driver{s.services, 0.1f};
    test::PuzzleScene scene;
    DayLoader* dayLoader = nullptr;
    GamePreferencesManager* savegame = nullptr;
    ParseWords* parse = nullptr;

    void SetUp() override
    {
        // The builder fills scene while the engine loads "Game", so it must be registered before
        // load, and the pointers below can be read only after it.
        driver.engine().registerScene("Game", [this](Engine&, SceneObject& root) { scene = test::PuzzleScene::build(root); });
        driver.load("Game");
        dayLoader = scene.dayLoader;
        savegame = scene.savegame;
        parse = scene.parse;
    }

    // Copies in a day whose year, history and yesterday's texts are the same for every test.
    // Nothing is built from it until the test calls initData.
    void day(const std::u16string& mainWord, const std::u16string& mainLetter, const std::u16string& diccio)
    {
        DayData d;
        d.YEAR = u"año 1978";
        d.HISTORY = u"Nació la Ñ en Castilla";
        d.MAINWORD = mainWord;
        d.MAINLETTER = mainLetter;
        d.DICCIO = diccio;
        d.YESTERDAY = u"río , tres,cierto";
        d.YESTERDAYMAIN = u"escrito";
        d.YLETTER = u"r";
        scene.copyDay(d);
    }
    void flags(std::vector<int32_t> f) { scene.setFlags(std::move(f)); }
};

}  // namespace

TEST_F(ParseWordsFixture, AFreshComponentHoldsThePlaceholders)
{
    EXPECT_EQ(parse->yearData(), u"1978");
    EXPECT_EQ(parse->infoData(), u"blablablablablabla");
    EXPECT_EQ(parse->tWords(), u"90");
    EXPECT_EQ(parse->centerLetter(), u"M");
    EXPECT_EQ(parse->dayWord(), u"MUSICAL");
    EXPECT_EQ(parse->letters(), (Letters{u"A", u"B", u"C", u"D", u"E", u"F"}));
    EXPECT_TRUE(parse->words().empty());
    EXPECT_FALSE(parse->dayCompleted);
}

// The main word comes first, then DICCIO cut at its commas. realWords keeps the accents; words
// drops them from the vowels but leaves Ñ alone: RÍO becomes RIO, CAÑO stays CAÑO. An empty piece
// still counts, so an empty DICCIO gives two entries.
TEST_F(ParseWordsFixture, TheWordListAndTheLettersOfADay)
{
    struct Case {
        const char* what;
        std::u16string mainWord, mainLetter, diccio;
        Words realWords, words;
        Letters letters;
    };
    // The letters are those of the main word in order, without the centre letter: PLANETA without
    // L gives P A N E T A. ACERTAR without R leaves only five, and the sixth slot shows the
    // placeholder F. A centre of two characters matches no letter, so nothing is taken out of
    // ESCRITO and its last O falls away.
    const Case cases[] = {
        {"lower case and blanks around commas", u"escrito", u"r", u"río , tres,  cierto ,cortés",
         {u"ESCRITO", u"RÍO", u"TRES", u"CIERTO", u"CORTÉS"}, {u"ESCRITO", u"RIO", u"TRES", u"CIERTO", u"CORTES"},
         {u"E", u"S", u"C", u"I", u"T", u"O"}},
        {"an empty DICCIO", u"ESCRITO", u"R", u"", {u"ESCRITO", u""}, {u"ESCRITO", u""},
         {u"E", u"S", u"C", u"I", u"T", u"O"}},
        {"a trailing comma", u"ESCRITO", u"R", u"TRES,", {u"ESCRITO", u"TRES", u""}, {u"ESCRITO", u"TRES", u""},
         {u"E", u"S", u"C", u"I", u"T", u"O"}},
        {"only the blank is removed", u"ESCRITO", u"R", u"TRES,\tRISCO", {u"ESCRITO", u"TRES", u"\tRISCO"},
         {u"ESCRITO", u"TRES", u"\tRISCO"}, {u"E", u"S", u"C", u"I", u"T", u"O"}},
        {"a repeated outer letter", u"planeta", u"l", u"plan", {u"PLANETA", u"PLAN"}, {u"PLANETA", u"PLAN"},
         {u"P", u"A", u"N", u"E", u"T", u"A"}},
        {"a doubled centre letter keeps the sixth slot", u"acertar", u"r", u"cera", {u"ACERTAR", u"CERA"},
         {u"ACERTAR", u"CERA"}, {u"A", u"C", u"E", u"T", u"A", u"F"}},
        {"Ñ is a letter like any other", u"peñasco", u"a", u"peña, caño,AÑOS",
         {u"PEÑASCO", u"PEÑA", u"CAÑO", u"AÑOS"}, {u"PEÑASCO", u"PEÑA", u"CAÑO", u"AÑOS"},
         {u"P", u"E", u"Ñ", u"S", u"C", u"O"}},
        // Outside the day contract: the build keeps the first six outer letters.
        {"a main word of eleven letters", u"murciélagos", u"m", u"", {u"MURCIÉLAGOS", u""}, {u"MURCIELAGOS", u""},
         {u"U", u"R", u"C", u"I", u"É", u"L"}},
        {"a centre letter missing from the main word", u"escrito", u"z", u"", {u"ESCRITO", u""}, {u"ESCRITO", u""},
         {u"E", u"S", u"C", u"R", u"I", u"T"}},
        {"a centre letter of two characters", u"escrito", u"rr", u"", {u"ESCRITO", u""}, {u"ESCRITO", u""},
         {u"E", u"S", u"C", u"R", u"I", u"T"}},
    };
    // One component serves all the cases, so each initData must replace what the last one built:
    // the F that follows PLANETA's sixth letter A shows that the letters start again from the
    // placeholders.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        day(c.mainWord, c.mainLetter, c.diccio);
        flags(std::vector<int32_t>(c.realWords.size(), 0));
        parse->initData();
        EXPECT_EQ(parse->realWords(), c.realWords);
        EXPECT_EQ(parse->words(), c.words);
        EXPECT_EQ(parse->letters(), c.letters);
        EXPECT_EQ(parse->totalWords(), static_cast<int32_t>(c.realWords.size()));
        EXPECT_EQ(parse->tWords(), std::u16string(1, static_cast<char16_t>(u'0' + c.realWords.size())));
        EXPECT_EQ(parse->dayWord(), c.realWords[0]);
        EXPECT_EQ(parse->countLetters(), static_cast<int32_t>(c.realWords[0].size()));
        ASSERT_EQ(parse->characters().size(), c.realWords[0].size());
        EXPECT_EQ(parse->characters().back(), c.realWords[0].substr(c.realWords[0].size() - 1));
    }
}

TEST_F(ParseWordsFixture, TextsAndYesterdaysListAreUpperCasedButNeverFolded)
{
    day(u"escrito", u"r", u"tres");
    flags({0, 0});
    parse->initData();
    EXPECT_EQ(parse->yearData(), u"AÑO 1978");
    EXPECT_EQ(parse->infoData(), u"Nació la Ñ en Castilla");  // as stored
    EXPECT_EQ(parse->centerLetter(), u"R");
    // The blank before the comma goes and the accent stays. Yesterday's main word is kept apart,
    // so three texts count as 3, while today's ESCRITO and TRES below count as 2.
    EXPECT_EQ(parse->ywords(), (Words{u"RÍO", u"TRES", u"CIERTO"}));
    EXPECT_EQ(parse->countYesterdayWords(), 3);
    EXPECT_EQ(parse->yesterdayMainWord(), u"ESCRITO");
    EXPECT_EQ(parse->yesterdayLetter(), u"R");
    EXPECT_EQ(parse->tWords(), u"2");
}

TEST_F(ParseWordsFixture, FoundFlagsAreCountedAndTheDayCompletes)
{
    day(u"escrito", u"r", u"tres,risco,cierto,corte");
    flags({1, 0, 0, 1, 0});
    parse->initData();
    // initData sets both counts; checkTotalDiscovered afterwards renews only sumWords.
    EXPECT_EQ(parse->aciertos, 2);
    EXPECT_EQ(parse->sumWords, 2);
    parse->checkTotalDiscovered();
    EXPECT_FALSE(parse->dayCompleted);

    // Any non-zero value counts as found.
    *parse->acertadas() = {1, 1, 7, 1, 1};
    parse->checkTotalDiscovered();
    // Entries are counted, not added up: the 7 makes the sum 11, but the count is 5.
    EXPECT_EQ(parse->sumWords, 5);
    EXPECT_TRUE(parse->dayCompleted);
    EXPECT_EQ(parse->aciertos, 2);  // the count of the build

    // Never cleared here.
    *parse->acertadas() = {0, 0, 0, 0, 0};
    parse->checkTotalDiscovered();
    EXPECT_EQ(parse->sumWords, 0);
    EXPECT_TRUE(parse->dayCompleted);
}

TEST_F(ParseWordsFixture, AnEmptyEntryMustBeFoundBeforeTheDayCompletes)
{
    day(u"escrito", u"r", u"tres,");
    flags({1, 1, 0});
    parse->initData();
    // The trailing comma leaves an empty third entry, whose flag is as necessary as the others: 2
    // of 3 is not complete.
    ASSERT_EQ(parse->totalWords(), 3);
    parse->checkTotalDiscovered();
    EXPECT_FALSE(parse->dayCompleted);
    (*parse->acertadas())[2] = 1;
    parse->checkTotalDiscovered();
    EXPECT_TRUE(parse->dayCompleted);
}

TEST_F(ParseWordsFixture, TheFlagsAreTheProgressStoresVeryArray)
{
    day(u"escrito", u"r", u"tres,risco");
    flags({0, 0, 0});
    // Held from before initData, to show that neither it nor checkTotalDiscovered puts another
    // array in place of this one.
    const auto store = savegame->progress.found;
    parse->initData();
    EXPECT_EQ(parse->acertadas().get(), store.get());
    (*parse->acertadas())[1] = 1;
    EXPECT_EQ((*savegame->progress.found)[1], 1);
    (*savegame->progress.found)[2] = 1;
    EXPECT_EQ((*parse->acertadas())[2], 1);
    parse->checkTotalDiscovered();
    EXPECT_EQ(savegame->progress.found.get(), store.get());
    EXPECT_EQ(parse->sumWords, 2);
}

TEST_F(ParseWordsFixture, AFlagsArrayOfAnotherLengthIsReadOnlyWhereItHasEntries)
{
    // Shorter than the list: only what is there counts, and the day cannot complete.
    day(u"escrito", u"r", u"tres,risco,cierto,corte");
    flags({1, 1});
    parse->initData();
    EXPECT_EQ(parse->aciertos, 2);
    parse->checkTotalDiscovered();
    EXPECT_EQ(parse->sumWords, 2);
    EXPECT_FALSE(parse->dayCompleted);

    flags({});
    parse->initData();
    EXPECT_EQ(parse->aciertos, 0);

    // Longer: entries past the list are not counted.
    flags({1, 1, 1, 1, 0, 1, 1});
    parse->initData();
    EXPECT_EQ(parse->aciertos, 4);
    // All seven flags would add up to 6, more than the five words; the first five give 4, so the
    // day stays open.
    parse->checkTotalDiscovered();
    EXPECT_FALSE(parse->dayCompleted);
}
