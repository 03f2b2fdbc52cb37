/*
 * Drives a loaded Game scene through its two kinds of help: tips, which show an unfound word with
 * a letter masked, and rewarded videos, which reveal a word or refill the tips. startDay sets up
 * the day: its own word at index 0, the comma-separated list after it, and the indices already
 * found. The tests then call the game's methods directly and read back flags, popups, log lines
 * and saved values. The tip menu and the adverts take time, so driver.run moves the clock before
 * checks that depend on them. Random picks come from s.random, which is seeded wherever a test
 * needs a known word or letter.
 */
#include <gtest/gtest.h>

#include "overlays/HouseAdverts.h"
#include "support/ExtrasScene.h"

using namespace hexaletra;

namespace {

using HintsFixture = test::ExtrasScene;

}  // namespace

// Hint tips -------------------------------------------------------------------------------------

TEST_F(HintsFixture, HintMasksEveryOccurrenceOfTheDrawnLetterInTheFoldedWord)
{
    const struct {
        std::u16string word;  // the only unfound word, as listed
        // Index from zero of the letter the second draw lands on. In CASAS, 1 draws the A, so both
        // As are masked and C#S#S is left; 0 draws the C, which occurs once, giving #ASAS.
        int position;
        std::u16string hint;
        std::string logged;
    } cases[] = {
        {u"casas", 1, u"C#S#S", "WORD: CASAS"},
        {u"casas", 0, u"#ASAS", "WORD: CASAS"},
        {u"aaa", 2, u"###", "WORD: AAA"},
        {u"perro", 2, u"PE##O", "WORD: PERRO"},
        {u"árbol", 0, u"#RBOL", "WORD: ARBOL"},  // the folded form, whatever the accents
    };
    // Indices 1 and 2, otra and palabra, are marked found, so the day's own word at index 0 is the
    // only one that can be hinted.
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.word));
        driver.load("Game");
        s.log.clear();
        startDay(c.word, u"otra,palabra", {1, 2});
        // Pairs are the number of choices and the wanted result, in the order the tip draws them:
        // first the word, 0 of 1, then the letter, for example 1 of 5 for casas. A change in the
        // number or order of draws in the tip breaks these seeds.
        s.random.seed(test::seedFor({{1, 0}, {static_cast<int>(c.word.size()), c.position}}));
        game->tips.OWL01_TIP();
        EXPECT_EQ(game->tips.views.nwTips_TXT->text, c.hint);
        EXPECT_EQ(s.log.count(c.logged), 1) << "the log line carries the unmasked word";
    }
}

TEST_F(HintsFixture, ATipOfThreeHidesOnlyItsButtonSavesItsFlagAndOpensTheHintAfterTheMenuSlidesAway)
{
    startDay(u"casas", u"sacas,cosa,asa");
    game->tips.ShowPopUpTIPS();
    driver.run(0.6f);
    ASSERT_TRUE(isOpen(game->tips.views.Tips));

    // The second button goes with tips[1] and the key tip02. The neighbouring buttons and keys are
    // checked as well, so a slip of one index shows up.
    game->tips.OWL02_TIP();
    EXPECT_TRUE(game->tips.views.Owl01->activeSelf());
    EXPECT_FALSE(game->tips.views.Owl02->activeSelf());
    EXPECT_TRUE(game->tips.views.Owl03->activeSelf());
    EXPECT_FALSE(savegame->progress.tips[1]);
    EXPECT_TRUE(saved("tip02"));
    EXPECT_FALSE(savedValue<bool>("tip02"));
    EXPECT_FALSE(saved("tip01"));
    EXPECT_FALSE(saved("tip03"));
    EXPECT_FALSE(isOpen(game->tips.views.NewWordTIPS)) << "the hint waits for the menu's slide";

    driver.run(0.25f);
    EXPECT_FALSE(isOpen(game->tips.views.Tips));
    EXPECT_TRUE(isOpen(game->tips.views.NewWordTIPS));
    // The extra second lets any late step of the closing menu run, so the icon is checked in its
    // settled state.
    driver.run(1.0f);
    EXPECT_TRUE(game->tips.views.TipsIcon->activeSelf()) << "two tips are left";
    EXPECT_TRUE(game->tips.tipsON);
}

TEST_F(HintsFixture, TheLastTipHidesTheIconOnlyOnceTheHintPopupHasOpened)
{
    startDay(u"casas", u"sacas,cosa");
    // The flags are cleared before the menu is shown because ShowPopUpTIPS sets the buttons from
    // them.
    savegame->progress.tips[0] = false;
    savegame->progress.tips[2] = false;
    game->tips.ShowPopUpTIPS();
    EXPECT_FALSE(game->tips.views.Owl01->activeSelf());
    EXPECT_TRUE(game->tips.views.Owl02->activeSelf()) << "only the tip left has its button";
    EXPECT_FALSE(game->tips.views.Owl03->activeSelf());
    driver.run(0.6f);

    game->tips.OWL02_TIP();
    EXPECT_TRUE(game->tips.views.TipsIcon->activeSelf());
    EXPECT_TRUE(game->tips.tipsON);
    // The wait is split in two: after 0.15 s the hint is still closed, after 0.25 s in all it is
    // open. The icon and tipsON must change with the opening and not at the tap.
    driver.run(0.15f);
    EXPECT_FALSE(isOpen(game->tips.views.NewWordTIPS));
    EXPECT_TRUE(game->tips.views.TipsIcon->activeSelf()) << "not before the hint popup opens";
    driver.run(0.1f);
    EXPECT_TRUE(isOpen(game->tips.views.NewWordTIPS));
    EXPECT_FALSE(game->tips.views.TipsIcon->activeSelf());
    EXPECT_FALSE(game->tips.tipsON);

    game->tips.HideNewWordTIPS();
    driver.run(0.3f);
    EXPECT_FALSE(isOpen(game->tips.views.NewWordTIPS));
}

TEST_F(HintsFixture, EmptyEntriesAreNeverHintedWhileARealWordIsLeft)
{
    // A stray comma leaves entries 2 and 4 empty; only CASA (3) is left to find among the real ones.
    startDay(u"sacas", u"saca,,casa,", {0, 1});
    ASSERT_EQ(parse->words().size(), 5u);
    ASSERT_TRUE(parse->words()[2].empty());
    // Entries 2, 3 and 4 are all unfound, so a draw that counted the empty ones could pick 0, 1 or
    // 2 and miss CASA on some seeds. Forty seeds make such a miss show.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        s.random.seed(seed);
        s.log.clear();
        // The old text has five letters and a masked CASA four, so the size check also proves that
        // the text was replaced.
        game->tips.views.nwTips_TXT->setText(u"antes");
        // The previous pass used this tip up, so its flag is raised again.
        savegame->progress.tips[0] = true;
        game->tips.OWL01_TIP();
        EXPECT_EQ(s.log.count("WORD: CASA"), 1) << "seed " << seed;
        EXPECT_EQ(game->tips.views.nwTips_TXT->text.size(), 4u);
    }
}

TEST_F(HintsFixture, WithNothingToHintTheTipIsStillUsedAndThePopupKeepsItsText)
{
    const struct {
        const char* why;
        std::u16string diccio;
        std::vector<int> found;
    } cases[] = {
        {"every word found", u"saca,casa", {0, 1, 2}},
        {"only an empty entry left", u"saca,", {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        driver.load("Game");
        s.log.clear();
        // The first case writes tip03 too; its writes are dropped so that the second must make its
        // own.
        s.save.writes.clear();
        startDay(u"sacas", c.diccio, c.found);
        game->tips.views.nwTips_TXT->setText(u"PISTA ANTERIOR");
        game->tips.OWL03_TIP();
        EXPECT_FALSE(savegame->progress.tips[2]);
        EXPECT_TRUE(saved("tip03"));
        driver.run(0.25f);
        EXPECT_TRUE(isOpen(game->tips.views.NewWordTIPS));
        EXPECT_EQ(game->tips.views.nwTips_TXT->text, u"PISTA ANTERIOR");
        EXPECT_EQ(s.log.countContaining("WORD: "), 0);
    }
}

// Rewarded videos -------------------------------------------------------------------------------

TEST_F(HintsFixture, CompletedRevealWithTwoWordsLeftFlagsOneShowsItFoldedAndScoresNothing)
{
    // ÁRBOL is listed with its accent: folded in the popup, as listed in today's list.
    startDay(u"arboles", u"árbol,sol,bolsa", {0, 2});
    // Scores other than zero reveal both an added reward and a reset.
    savegame->progress.todayScore = 17;
    savegame->progress.totalScore = 230;
    // Agrees with the two flags set by startDay, so one reveal moves the count from 2 to 3 of 4.
    game->score.aciertos = 2;
    s.random.seed(test::seedFor({{2, 0}}));  // the first of the two left: ÁRBOL (1)
    game->videos.CompleteMethod(true);

    EXPECT_EQ(flags(), (std::vector<int32_t>{1, 1, 1, 0}));
    EXPECT_EQ(game->videos.views.newWordTxt->text, u"ARBOL");
    EXPECT_EQ(row(1), u"ÁRBOL");
    EXPECT_EQ(row(3), u"---");
    EXPECT_EQ(game->score.aciertos, 3);
    // Compares from the bracket on, leaving out the rank name before it.
    EXPECT_EQ(game->score.views.levels->text.substr(game->score.views.levels->text.find(u'(')), u"(3/4)");
    EXPECT_EQ(savegame->progress.todayScore, 17);
    EXPECT_EQ(savegame->progress.totalScore, 230);
    EXPECT_TRUE(saved("aciertos"));
    EXPECT_EQ(savedValue<IntArray>("aciertos"), (IntArray{1, 1, 1, 0}));
    EXPECT_FALSE(game->videos.views.rewardedAdsIcon->activeSelf());
    EXPECT_TRUE(isOpen(game->videos.views.NewWord));
    EXPECT_FALSE(isOpen(game->dialogs.views.Congrats));
    EXPECT_FALSE(parse->dayCompleted);
}

TEST_F(HintsFixture, CompletedRevealOfTheLastWordCompletesTheDay)
{
    // Only ÁRBOL at index 1 is left, so the draw has one possible result and needs no seed.
    startDay(u"arboles", u"árbol,sol", {0, 2});
    game->score.aciertos = 2;
    game->videos.CompleteMethod(true);
    EXPECT_EQ(flags(), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(game->score.aciertos, 3);
    EXPECT_TRUE(isOpen(game->videos.views.NewWord));
    EXPECT_TRUE(isOpen(game->dialogs.views.Congrats));
    EXPECT_TRUE(parse->dayCompleted);
    EXPECT_EQ(game->score.views.levels->text, u"GENIO (3/3)");
    EXPECT_TRUE(saved("aciertos"));
    EXPECT_FALSE(game->videos.views.rewardedAdsIcon->activeSelf());
}

TEST_F(HintsFixture, CompletedRevealWithNothingLeftSavesAgainAndCongratulates)
{
    startDay(u"arboles", u"árbol,sol", {0, 1, 2});
    game->score.aciertos = 3;
    // A marker text: it must survive, since there is no word to reveal.
    game->videos.views.newWordTxt->setText(u"ANTES");
    game->videos.CompleteMethod(true);
    EXPECT_EQ(flags(), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(game->score.aciertos, 3);
    EXPECT_EQ(game->videos.views.newWordTxt->text, u"ANTES");
    EXPECT_FALSE(isOpen(game->videos.views.NewWord));
    EXPECT_TRUE(isOpen(game->dialogs.views.Congrats));
    EXPECT_TRUE(saved("aciertos"));
}

TEST_F(HintsFixture, AVideoNotWatchedToTheEndGivesNothingAndHidesOnlyItsOwnIcon)
{
    startDay(u"arboles", u"árbol,sol", {0});
    savegame->progress.tips[0] = false;
    savegame->progress.tips[1] = false;
    savegame->progress.tips[2] = false;
    // With flags, tipsON and icon all in the used-up state, a refill given by mistake would change
    // at least one of them.
    game->tips.tipsON = false;
    game->tips.views.TipsIcon->setActive(false);

    game->videos.CompleteMethod(false);
    EXPECT_FALSE(game->videos.views.rewardedAdsIcon->activeSelf());
    EXPECT_TRUE(game->videos.views.rewardedAdsIconTips->activeSelf());
    // Shown again so that the second call can be seen to leave the other offer's icon alone.
    game->videos.views.rewardedAdsIcon->setActive(true);
    game->videos.CompleteMethod_TIPS(false);
    EXPECT_FALSE(game->videos.views.rewardedAdsIconTips->activeSelf());
    EXPECT_TRUE(game->videos.views.rewardedAdsIcon->activeSelf());

    EXPECT_EQ(flags(), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(game->score.aciertos, 1);
    EXPECT_FALSE(savegame->progress.tips[0] || savegame->progress.tips[1] || savegame->progress.tips[2]);
    EXPECT_FALSE(game->tips.views.TipsIcon->activeSelf());
    EXPECT_TRUE(s.save.writes.empty());
    EXPECT_FALSE(isOpen(game->videos.views.NewWord));
}

TEST_F(HintsFixture, ARefillWithOneTipLeftBringsBackAllThree)
{
    startDay(u"casas", u"sacas");
    savegame->progress.tips[0] = false;
    savegame->progress.tips[2] = false;
    game->tips.views.Owl01->setActive(false);
    game->tips.views.Owl03->setActive(false);
    // A refill sets all three flags instead of adding one, and saves all three keys, including
    // tip02, whose flag was still up.
    game->videos.CompleteMethod_TIPS(true);

    EXPECT_TRUE(savegame->progress.tips[0] && savegame->progress.tips[1] && savegame->progress.tips[2]);
    for (const char* key : {"tip01", "tip02", "tip03"}) {
        EXPECT_TRUE(saved(key)) << key;
        EXPECT_TRUE(savedValue<bool>(key)) << key;
    }
    EXPECT_TRUE(game->tips.views.TipsIcon->activeSelf());
    EXPECT_TRUE(game->tips.tipsON);
    EXPECT_FALSE(game->videos.views.rewardedAdsIconTips->activeSelf());
    // The first and third buttons were hidden above; they are checked once the menu has been shown
    // from the refilled flags.
    game->tips.ShowPopUpTIPS();
    EXPECT_TRUE(game->tips.views.Owl01->activeSelf() && game->tips.views.Owl02->activeSelf() &&
                game->tips.views.Owl03->activeSelf());
}

TEST_F(HintsFixture, OffersCloseAndAskForAVideoWhoseAnswerIsDroppedAfterAReload)
{
    startDay(u"arboles", u"árbol,sol");
    game->videos.ShowPopupRewADS();
    driver.run(0.6f);
    ASSERT_TRUE(isOpen(game->videos.views.RewardedADS));
    game->videos.ShowRewADS();
    ASSERT_EQ(s.ads.rewardedShown.size(), 1u);
    driver.run(0.3f);
    EXPECT_FALSE(isOpen(game->videos.views.RewardedADS));
    s.ads.finishRewarded(true);
    EXPECT_EQ(game->score.aciertos, 1);

    game->videos.ShowPopupRewADS_TIPS();
    driver.run(0.6f);
    game->videos.ShowRewADS_TIPS();
    driver.run(0.3f);
    EXPECT_FALSE(isOpen(game->videos.views.RewardedADS_TIPS));
    // Still one entry after a second request, because answering the first video took it off the
    // list.
    ASSERT_EQ(s.ads.rewardedShown.size(), 1u);
    driver.load("Game");  // the midnight reload comes before the answer
    // Writes made up to and including the reload are dropped, so anything found below could only
    // come from the late answer.
    s.save.writes.clear();
    s.ads.finishRewarded(true);
    EXPECT_TRUE(s.save.writes.empty()) << "nobody is left to reward";
}

TEST_F(HintsFixture, HouseVideosRevealAWordAndRefillTheTips)
{
    // The runs below follow these two times: one second until a video is ready, five until it has
    // played to its end and pays out.
    HouseAdverts house(driver.engine(), {1.0f, 5.0f});
    s.services.ads = &house;
    startDay(u"arboles", u"árbol,sol", {0});
    game->score.aciertos = 1;
    house.initialize();
    driver.run(1.0f);
    EXPECT_TRUE(game->videos.views.rewardedAdsIcon->activeSelf())
        << "the frame step shows the offer once a video is ready";

    game->videos.ShowRewADS();
    driver.run(5.0f);
    EXPECT_EQ(game->score.aciertos, 2);
    EXPECT_TRUE(isOpen(game->videos.views.NewWord));

    savegame->progress.tips[0] = savegame->progress.tips[1] = savegame->progress.tips[2] = false;
    game->tips.tipsON = false;
    // The next video needs its own second to get ready after the one just played; the same wait
    // follows the skip below.
    driver.run(1.0f);
    game->videos.ShowRewADS_TIPS();
    driver.tap(driver.find(HouseAdverts::kRewardedSkipName));
    driver.step();
    EXPECT_FALSE(game->tips.tipsON) << "skipped: no refill";
    driver.run(1.0f);
    game->videos.ShowRewADS_TIPS();
    driver.run(5.0f);
    EXPECT_TRUE(game->tips.tipsON);
    EXPECT_TRUE(savegame->progress.tips[0] && savegame->progress.tips[1] && savegame->progress.tips[2]);
    // house is a local and is destroyed at the end of this body, before the fixture, so the
    // services must point back to the fixture's own adverts.
    s.services.ads = &s.ads;
}
