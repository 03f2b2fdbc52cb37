// Today's and yesterday's word lists on a small scene: rows from templates, their texts,
// the content height, and yesterday's painted main word and highlighted rows.

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "startup/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "views/PopulateGrid.h"
#include "views/PopulateGrid_Yesterday.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// The label sits on the row's first child, which is where rowText looks for it.
SceneObject* rowTemplate(SceneObject* holder, const std::string& name)
{
    SceneObject* row = holder->addChild(name);
    row->addChild(name + "Text")->addLabel();
    return row;
}

// A missing row, child or label gives a readable text instead of a crash, so a broken row shows up
// as a failed comparison.
std::u16string rowText(const SceneObject* row)
{
    const SceneObject* text = row ? row->child(0) : nullptr;
    return text && text->label() ? text->label()->text : u"(no label)";
}

// The scene owns the objects behind these pointers. They are null until SetUp has loaded the
// scene, and each further SetUp points them at newly built objects.
struct ListsFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.05f};
    ParseWords* puzzle = nullptr;
    GamePreferencesManager* store = nullptr;
    PopulateGrid* today = nullptr;
    PopulateGrid_Yesterday* yesterday = nullptr;
    SceneObject* todayContent = nullptr;
    SceneObject* yesterdayPopup = nullptr;
    SceneObject* yesterdayContent = nullptr;
    TextLabel* mainW = nullptr;

    void SetUp() override
    {
        // The function is only registered here; it runs when the scene is loaded at the end of
        // SetUp and fills the fixture's pointers then.
        driver.engine().registerScene("Lists", [this](Engine&, SceneObject& root) {
            puzzle = root.addChild("ParseWords")->addComponent<ParseWords>();
            store = root.addChild("Store")->addComponent<GamePreferencesManager>();
            SceneObject* templates = root.addChild("Templates");
            // Only the holder is switched off. The templates below it keep their own active flag,
            // so the rows made from them are expected to be active by themselves.
            templates->setActive(false);

            todayContent = root.addChild("TodayContent");
            // Both anchors and the pivot lie on the top edge, so added height extends downwards
            // and the upper edge stays where it is.
            todayContent->rect.anchorMin = {0, 1};
            todayContent->rect.anchorMax = {1, 1};
            todayContent->rect.pivot = {0.5f, 1};
            todayContent->rect.sizeDelta = {0, 0};
            today = todayContent->addComponent<PopulateGrid>();
            today->rowTemplate = rowTemplate(templates, "Row");
            today->slideArea = todayContent;
            today->parseWords = puzzle;

            yesterdayPopup = root.addChild("YesterdayPopup");
            // Closed before the list component is added, so that the component's first run has to
            // wait until a test opens the popup.
            yesterdayPopup->setActive(false);
            mainW = &yesterdayPopup->addChild("mainW")->addLabel();
            yesterdayContent = yesterdayPopup->addChild("YesterdayContent");
            yesterday = yesterdayContent->addComponent<PopulateGrid_Yesterday>();
            // The two templates differ in name, which is how a test later tells which of them a
            // row was made from.
            yesterday->rowTemplate = rowTemplate(templates, "PlainRow");
            yesterday->foundRowTemplate = rowTemplate(templates, "FoundRow");
            yesterday->slideArea = yesterdayContent;
            yesterday->parseWords = puzzle;
            yesterday->mainW = mainW;
            yesterday->savedData = store;
        });
        driver.load("Lists");
    }

    void today4()
    {
        // The display spelling keeps its accents and the folded one drops them, both in the same
        // order. The found flags set below run parallel to them, one per word.
        DayPuzzle day;
        day.display = {u"CANTERO", u"TACÓN", u"NOTA", u"TREN"};
        day.folded = {u"CANTERO", u"TACON", u"NOTA", u"TREN"};
        puzzle->useDay(day);
        *puzzle->acertadas() = {0, 0, 0, 0};
    }
    void yesterdayList(std::u16string mainWord, std::u16string letter, std::vector<std::u16string> words)
    {
        // Starts from the puzzle's current day so that setting yesterday's fields leaves today's
        // words as they are.
        DayPuzzle day = puzzle->day();
        day.yesterdayMainWord = std::move(mainWord);
        day.yesterdayCentre = std::move(letter);
        day.yesterday = std::move(words);
        puzzle->useDay(day);
    }
    void openYesterday()
    {
        yesterdayPopup->setActive(true);
        driver.step();  // the list's first run
    }
};

}  // namespace

TEST_F(ListsFixture, TodaysRowsShowPlaceholdersUntilTheirWordIsFound)
{
    today4();
    today->Populate();
    ASSERT_EQ(today->wordsBoxes.size(), 4u);
    ASSERT_EQ(todayContent->childCount(), 4u);
    for (SceneObject* row : today->wordsBoxes) {
        EXPECT_EQ(row->parent(), todayContent);
        EXPECT_TRUE(row->activeSelf());
        EXPECT_EQ(rowText(row), u"---");
    }

    (*puzzle->acertadas())[1] = 1;
    // No frame is stepped in between, so this call alone has to bring the labels up to date with
    // the flags.
    today->updateWords();
    EXPECT_EQ(rowText(today->wordsBoxes[0]), u"---");
    EXPECT_EQ(rowText(today->wordsBoxes[1]), u"TACÓN");  // shown with its accent
    EXPECT_EQ(rowText(today->wordsBoxes[2]), u"---");
}

TEST_F(ListsFixture, TodaysContentGrows36UnitsAWordFromAnInsetOf30)
{
    DayPuzzle day;
    day.display.assign(25, u"PALABRA");
    day.folded.assign(25, u"PALABRA");
    puzzle->useDay(day);
    puzzle->acertadas()->assign(25, 0);
    today->Populate();
    const Vec2 lowerLeft = todayContent->rect.offsetMin();
    EXPECT_FLOAT_EQ(lowerLeft.x, 30.0f);
    // 25 words at 36 units each make 900, and the lower edge is negative because the content hangs
    // down from its anchor.
    EXPECT_FLOAT_EQ(lowerLeft.y, -900.0f);
    EXPECT_FLOAT_EQ(todayContent->rect.offsetMax().y, 0.0f);  // the top stays at the anchor
}

// A second Populate must leave 4 rows, not add another 4.
TEST_F(ListsFixture, TodaysRowsAreMadeOnce)
{
    today4();
    today->Populate();
    today->Populate();
    EXPECT_EQ(todayContent->childCount(), 4u);
}

// Two flags for four words: rows 2 and 3 have no entry, and the list must show them as not found
// without reading past the end.
TEST_F(ListsFixture, AFlagsArrayShorterThanTheListReadsAsNotFound)
{
    today4();
    *puzzle->acertadas() = {1, 1};
    today->Populate();
    EXPECT_EQ(rowText(today->wordsBoxes[1]), u"TACÓN");
    EXPECT_EQ(rowText(today->wordsBoxes[2]), u"---");
    EXPECT_EQ(rowText(today->wordsBoxes[3]), u"---");
}

TEST_F(ListsFixture, YesterdaysMainWordPaintsEveryOccurrenceOfItsCentreLetter)
{
    struct Case {
        std::u16string word, letter, shown;
    };
    const Case cases[] = {
        {u"PALABRA", u"L", u"PA<color=#EB284B>L</color>ABRA"},
        {u"CASAS", u"S", u"CA<color=#EB284B>S</color>A<color=#EB284B>S</color>"},
        {u"CANTERO", u"X", u"CANTERO"},  // a letter that is not in the word leaves it as it is
        {u"CANTERO", u"", u"CANTERO"},
    };
    for (const Case& c : cases) {
        // gtest has already called SetUp once; calling it again loads a new scene for each case,
        // so rows and text of the case before cannot be mistaken for its result.
        SetUp();
        yesterdayList(c.word, c.letter, {u"UNA"});
        openYesterday();
        EXPECT_EQ(mainW->text, c.shown) << toUtf8(c.word) << " / " << toUtf8(c.letter);
    }
}

TEST_F(ListsFixture, YesterdaysListWaitsForItsPopupToOpen)
{
    yesterdayList(u"CANTERO", u"T", {u"TREN", u"NOTA"});
    // Frames pass while the popup is closed, which shows that the list waits for the opening and
    // not merely for the next frame.
    driver.steps(3);
    EXPECT_EQ(yesterdayContent->childCount(), 0u);
    openYesterday();
    ASSERT_EQ(yesterday->wordsBoxes.size(), 2u);
    EXPECT_EQ(rowText(yesterday->wordsBoxes[0]), u"TREN");
    EXPECT_EQ(rowText(yesterday->wordsBoxes[1]), u"NOTA");
    // Two rows of 36 units, the same row height as in today's list.
    EXPECT_FLOAT_EQ(yesterdayContent->rect.offsetMin().y, -72.0f);
}

// Because entry 0 belongs to the main word, row i is judged by entry i + 1. With {1, 0, 1} the
// first row is plain and the second found. With {0, 1} the first row is found, while the second
// would need entry 2, which does not exist, and stays plain. When ayerDB is false the flags are
// ignored, even if all are 1.
TEST_F(ListsFixture, YesterdaysFoundRowsUseTheFoundTemplateOnlyWithValidFlags)
{
    struct Case {
        const char* what;
        bool ayerDB;
        std::vector<int32_t> flags;  // entry 0 is yesterday's main word
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"valid flags", true, {1, 0, 1}, {"PlainRow", "FoundRow"}},
        {"flags of another day", false, {1, 1, 1}, {"PlainRow", "PlainRow"}},
        {"fewer flags than rows", true, {0, 1}, {"FoundRow", "PlainRow"}},
        {"no flags at all", true, {}, {"PlainRow", "PlainRow"}},
    };
    for (const Case& c : cases) {
        SetUp();
        yesterdayList(u"CANTERO", u"T", {u"TREN", u"NOTA"});
        store->ayerDB = c.ayerDB;
        // The flags must be in place before the popup opens, since the rows are made on the list's
        // first run.
        store->lastDayWords = c.flags;
        openYesterday();
        ASSERT_EQ(yesterday->wordsBoxes.size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(yesterday->wordsBoxes[i]->name, c.rows[i]) << c.what << ", row " << i;
        // The found template must get the word's text just like the plain one.
        EXPECT_EQ(rowText(yesterday->wordsBoxes[1]), u"NOTA") << c.what;
    }
}
