// The puzzle model alone, no scene: the verdict and points of typed words, taking a
// verdict into the progress, the ranks and the day's row.

#include <gtest/gtest.h>

#include "puzzle/DayPuzzle.h"
#include "puzzle/Progress.h"
#include "puzzle/Puzzle.h"
#include "puzzle/Ranks.h"
#include "records/DayData.h"
#include "support/Doubles.h"
#include "support/NothingFound.h"

using namespace hexaletra;

namespace {

// The letters of CANTERO around the T. CONCENTRA uses all seven letters, ENCANTO six;
// TACÓN is listed with its accent; TO and ON are listed words shorter than the rule's
// minimum, ON and CANON listed words without the centre letter; TORO is listed twice.
DayPuzzle cantero(const std::u16string& others = u"CONCENTRA,NOTA,TREN,TACÓN,ENCANTO,TO,ON,CANON,TORO,TORO")
{
    DayData record;
    record.YEAR = u"1978";
    record.MAINWORD = u"cantero";
    record.MAINLETTER = u"t";
    record.DICCIO = others;
    record.YESTERDAY = u"salud, solar";
    record.YESTERDAYMAIN = u"alumnos";
    record.YLETTER = u"l";
    test::SimpleTextCase upper;
    return DayPuzzle::build(record, upper);
}

}  // namespace

TEST(Puzzle, EveryOutcomeOfATypedWordWithItsPoints)
{
    struct Case {
        std::u16string typed;
        Outcome outcome;
        int32_t points;
        int32_t index;
        std::u16string foundBefore = u"";
    };
    const Case cases[] = {
        // Listed and new: the main word's bonus alone, a super word's with any repeats, a
        // word's length, however short and with or without the centre letter.
        {u"CANTERO", Outcome::DayWord, 7 + 40, 0},
        {u"CONCENTRA", Outcome::SuperWord, 9 + 20, 1},
        {u"NOTA", Outcome::NewWord, 4, 2},
        {u"ENCANTO", Outcome::NewWord, 7, 5},   // six of the seven letters
        {u"TACON", Outcome::NewWord, 5, 4},     // listed as TACÓN: compared folded
        {u"TO", Outcome::NewWord, 2, 6},        // listed, shorter than the minimum
        {u"ON", Outcome::NewWord, 2, 7},        // listed, short and without the centre letter
        {u"CANON", Outcome::NewWord, 5, 8},     // listed without the centre letter
        {u"TORO", Outcome::NewWord, 4, 9},      // listed twice: the first one
        // Listed and found before: nothing scores.
        {u"NOTA", Outcome::AlreadyFound, 0, 2, u"NOTA"},
        {u"CANTERO", Outcome::AlreadyFound, 0, 0, u"CANTERO"},
        {u"TORO", Outcome::AlreadyFound, 0, 9, u"TORO"},  // the second TORO can never be found
        // Not listed: nothing typed, then the length, then the centre letter.
        {u"", Outcome::Empty, 0, -1},
        {u"T", Outcome::TooShort, 0, -1},
        {u"TA", Outcome::TooShort, 0, -1},      // two letters with the centre letter
        {u"CA", Outcome::TooShort, 0, -1},      // two letters without it: the length comes first
        {u"CAN", Outcome::NoCentre, 0, -1},     // three letters without it
        {u"ACERO", Outcome::NoCentre, 0, -1},
        {u"TAN", Outcome::NotListed, 0, -1},    // three letters with it
        {u"CANTOR", Outcome::NotListed, 0, -1},
        {u"TACÓN", Outcome::NotListed, 0, -1},  // typed with its accent: the tiles never give one
        {u"NOTa", Outcome::NotListed, 0, -1},   // exact comparison: a small letter makes another word
    };
    const DayPuzzle day = cantero();
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.typed) + " after " + toUtf8(c.foundBefore));
        Progress progress = test::nothingFound(day);
        Puzzle puzzle(day, progress);
        if (!c.foundBefore.empty()) puzzle.apply(puzzle.check(c.foundBefore));
        const Verdict v = puzzle.check(c.typed);
        EXPECT_STREQ(outcomeName(v.outcome), outcomeName(c.outcome));
        EXPECT_EQ(v.points, c.points);
        EXPECT_EQ(v.index, c.index);
        EXPECT_EQ(v.isNew(), c.outcome == Outcome::DayWord || c.outcome == Outcome::SuperWord ||
                                 c.outcome == Outcome::NewWord);
    }
}

TEST(Puzzle, AnEmptyEntryOfABrokenListIsFoundByTypingNothing)
{
    const DayPuzzle day = cantero(u"NOTA,");
    ASSERT_EQ(day.size(), 3);
    Progress progress = test::nothingFound(day);
    Puzzle puzzle(day, progress);
    const Verdict v = puzzle.check(u"");
    EXPECT_EQ(v.outcome, Outcome::NewWord);
    EXPECT_EQ(v.points, 0);
    EXPECT_EQ(v.index, 2);
}

TEST(Puzzle, ANewWordsVerdictFlagsItAndAddsItsPointsToBothScores)
{
    const DayPuzzle day = cantero();
    Progress progress = test::nothingFound(day);
    progress.todayScore = 10;
    progress.totalScore = 500;
    Puzzle puzzle(day, progress);

    puzzle.apply(puzzle.check(u"CONCENTRA"));
    EXPECT_TRUE(progress.isFound(1));
    EXPECT_EQ(progress.todayScore, 39);
    EXPECT_EQ(progress.totalScore, 529);
    EXPECT_EQ(puzzle.found(), 1);

    // Verdicts that are not a new word change nothing.
    for (const std::u16string typed : {u"CONCENTRA", u"", u"CA", u"CAN", u"TAN"}) {
        puzzle.apply(puzzle.check(typed));
        EXPECT_EQ(progress.todayScore, 39) << toUtf8(typed);
        EXPECT_EQ(progress.totalScore, 529) << toUtf8(typed);
        EXPECT_EQ(puzzle.found(), 1) << toUtf8(typed);
    }
}

TEST(Puzzle, AFlagsArrayShorterThanTheListGrowsToItWhenAWordIsFound)
{
    const DayPuzzle day = cantero();
    Progress progress;
    progress.found = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 0, 1});
    Puzzle puzzle(day, progress);
    EXPECT_EQ(puzzle.check(u"NOTA").outcome, Outcome::AlreadyFound);
    const Verdict v = puzzle.check(u"TORO");  // word 9, beyond the flags: not found yet
    ASSERT_EQ(v.outcome, Outcome::NewWord);
    puzzle.apply(v);
    EXPECT_EQ(progress.found->size(), 11u);
    EXPECT_EQ(*progress.found, (std::vector<int32_t>{0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(puzzle.found(), 2);
}

TEST(Puzzle, TheUnfoundWordsARevealAndTheCompletedDay)
{
    const DayPuzzle day = cantero(u"NOTA,TREN");
    Progress progress = test::nothingFound(day);
    Puzzle puzzle(day, progress);
    puzzle.apply(puzzle.check(u"NOTA"));
    EXPECT_EQ(puzzle.unfound(), (std::vector<int32_t>{0, 2}));
    EXPECT_FALSE(puzzle.completed());

    puzzle.reveal(2);
    EXPECT_EQ(progress.todayScore, 4) << "a revealed word scores nothing";
    EXPECT_EQ(puzzle.unfound(), (std::vector<int32_t>{0}));
    puzzle.apply(puzzle.check(u"CANTERO"));
    EXPECT_TRUE(puzzle.unfound().empty());
    EXPECT_TRUE(puzzle.completed());
    EXPECT_EQ(puzzle.found(), 3);
}

TEST(Puzzle, TheDaysRowCarriesWhatIsFoundThePointsTheRankAndTheMainWord)
{
    // Twenty words: two a rank step.
    std::u16string others;
    for (int i = 1; i < 20; ++i) others += (i > 1 ? u"," : u"") + std::u16string(u"TE") + toU16(i);
    const DayPuzzle day = cantero(others);
    Progress progress = test::nothingFound(day);
    Puzzle puzzle(day, progress);
    EXPECT_EQ(puzzle.dayRow("20240315"), (DayResult{"20240315", 0, 20, 0, 0, false}));

    for (const std::u16string typed : {u"TE1", u"TE2", u"TE3", u"TE4"}) puzzle.apply(puzzle.check(typed));
    EXPECT_EQ(puzzle.dayRow("20240315"), (DayResult{"20240315", 4, 20, 12, 2, false}));
    puzzle.apply(puzzle.check(u"CANTERO"));
    EXPECT_EQ(puzzle.dayRow("20240315"), (DayResult{"20240315", 5, 20, 59, 2, true}));
}

TEST(Puzzle, TheDayIsBuiltFromTheRecordsTexts)
{
    const DayPuzzle day = cantero(u" tacón , nota");
    EXPECT_EQ(day.mainWord, u"CANTERO");
    EXPECT_EQ(day.centre, u"T");
    EXPECT_EQ(day.display, (std::vector<std::u16string>{u"CANTERO", u"TACÓN", u"NOTA"}));
    EXPECT_EQ(day.folded, (std::vector<std::u16string>{u"CANTERO", u"TACON", u"NOTA"}));
    EXPECT_EQ(day.outer, (std::vector<std::u16string>{u"C", u"A", u"N", u"E", u"R", u"O"}));
    EXPECT_EQ(day.yesterday, (std::vector<std::u16string>{u"SALUD", u"SOLAR"}));
    EXPECT_EQ(day.yesterdayMainWord, u"ALUMNOS");
    EXPECT_EQ(day.yesterdayCentre, u"L");

    // Outside the day's contract: a centre letter twice leaves five outer letters, a
    // longer main word gives no more than six.
    DayData record;
    record.MAINWORD = u"TACTERO";
    record.MAINLETTER = u"T";
    test::SimpleTextCase upper;
    EXPECT_EQ(DayPuzzle::build(record, upper).outer, (std::vector<std::u16string>{u"A", u"C", u"E", u"R", u"O"}));
    record.MAINWORD = u"CANTERONES";
    EXPECT_EQ(DayPuzzle::build(record, upper).outer.size(), 6u);
}

TEST(Ranks, TheRankOfWhatIsFoundOnListsOfEachSize)
{
    struct Case {
        int32_t listSize;
        int32_t found;
        int32_t rank;
        std::u16string name;
    };
    const Case cases[] = {
        {90, 0, 0, u"NOVATO"},      {90, 8, 0, u"NOVATO"},     {90, 9, 1, u"PRINCIPIANTE"},
        {90, 25, 2, u"APRENDIZ"},   {90, 27, 3, u"PROMEDIO"},  {90, 36, 4, u"BUENO"},
        {90, 45, 5, u"SÓLIDO"},     {90, 54, 6, u"EXPERTO"},   {90, 63, 7, u"FANTÁSTICO"},
        {90, 80, 8, u"INCREÍBLE"},  {90, 81, 9, u"ÉPICO"},     {90, 89, 9, u"ÉPICO"},
        {90, 90, 10, u"GENIO"},     {95, 81, 9, u"ÉPICO"},     {95, 94, 9, u"ÉPICO"},
        {95, 95, 10, u"GENIO"},     {9, 0, 9, u"ÉPICO"},       {9, 8, 9, u"ÉPICO"},
        {9, 9, 10, u"GENIO"},       {10, 0, 0, u"NOVATO"},     {10, 1, 1, u"PRINCIPIANTE"},
        {10, 9, 9, u"ÉPICO"},       {19, 1, 1, u"PRINCIPIANTE"}, {19, 18, 9, u"ÉPICO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.found) + " of " + std::to_string(c.listSize));
        const int32_t rank = Ranks::rankFor(c.found, Ranks::wordsPerRank(c.listSize), c.listSize);
        EXPECT_EQ(rank, c.rank);
        EXPECT_EQ(Ranks::name(rank), c.name);
    }
    EXPECT_FLOAT_EQ(Ranks::wordsPerRank(95), 9.0f);
    EXPECT_FLOAT_EQ(Ranks::wordsPerRank(9), 0.0f);
    EXPECT_EQ(Ranks::name(-1), u"NOVATO");
    EXPECT_EQ(Ranks::name(11), u"GENIO");
}

TEST(Ranks, TheFewestWordsOfEachRankFollowTheRankTable)
{
    using Ladder = std::array<int32_t, Ranks::count>;
    struct Case {
        int32_t listSize;
        Ladder first;
    };
    const Case cases[] = {
        // Fewer than ten words: ÉPICO from nothing, GENIO with all; the ranks between never come.
        {9, {-1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 9}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // One word a step; ÉPICO holds from 9 to 18.
        {19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19}},
        {90, {0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listSize);
        EXPECT_EQ(Ranks::fewestWords(Ranks::wordsPerRank(c.listSize), c.listSize), c.first);
    }
}

TEST(Ranks, WordsToTheNextRank)
{
    struct Case {
        int32_t listSize, found, left;
    };
    const Case cases[] = {
        {90, 0, 9},  {90, 8, 1},  {90, 9, 9},  {90, 80, 1}, {90, 81, 9}, {90, 89, 1}, {90, 90, 0},
        {9, 0, 9},   {9, 8, 1},   {9, 9, 0},   {10, 9, 1},  {19, 9, 10}, {19, 18, 1}, {19, 19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.found) + " of " + std::to_string(c.listSize));
        EXPECT_EQ(Ranks::wordsToNext(c.found, Ranks::wordsPerRank(c.listSize), c.listSize), c.left);
    }
}
