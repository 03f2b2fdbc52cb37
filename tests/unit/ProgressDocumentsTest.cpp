// Progress as documents: a day played through the word check becomes a document of words
// whose worked-out points, row and flags are what the game showed; an older save keeps
// its total; documents read back from JSON, and broken ones are refused with a reason.

#include <gtest/gtest.h>

#include "puzzle/DayPuzzle.h"
#include "puzzle/Progress.h"
#include "puzzle/ProgressDocuments.h"
#include "puzzle/Puzzle.h"
#include "records/DayData.h"
#include "support/Doubles.h"
#include "support/NothingFound.h"

using namespace hexaletra;
using nlohmann::json;

namespace {

// CANTERO around the T: CONCENTRA uses all seven letters; TACÓN is listed with its accent.
DayPuzzle cantero(const std::u16string& others = u"CONCENTRA,NOTA,TREN,TACÓN,ENCANTO,TORO")
{
    // The main word takes index 0 of the built day and the listed words follow from 1, so with the
    // default list NOTA is 2, TREN 3, TACÓN 4 and TORO 6. The flag arrays in the tests below count
    // this way.
    DayData record;
    record.MAINWORD = u"cantero";
    record.MAINLETTER = u"t";
    record.DICCIO = others;
    test::SimpleTextCase upper;
    return DayPuzzle::build(record, upper);
}

}  // namespace

TEST(ProgressDocuments, ADayPlayedBecomesWordsWhosePointsAndRowAreWhatTheGameCounted)
{
    const DayPuzzle day = cantero();
    Progress progress = test::nothingFound(day);
    Puzzle puzzle(day, progress);
    for (const char16_t* typed : {u"CANTERO", u"CONCENTRA", u"TACON", u"NOTA"}) puzzle.apply(puzzle.check(typed));
    puzzle.reveal(3);  // TREN, given by a video
    progress.tips = {true, false, true};
    progress.hints.push_back(u"T#R#");

    const DayDocument doc = ProgressDocuments::withProgress({}, "20240315", day, progress);
    EXPECT_EQ(doc.id(), "day:20240315");
    EXPECT_EQ(doc.mainWord, u"CANTERO");
    EXPECT_EQ(doc.centre, u"T");
    EXPECT_EQ(doc.listSize, 7);
    // Words are kept as folded text, TACON rather than TACÓN, and not as list positions. TREN
    // stays out of this set: its flag in the progress is set as well, but a revealed word scores
    // nothing.
    EXPECT_EQ(doc.found, (std::set<std::u16string>{u"CANTERO", u"CONCENTRA", u"NOTA", u"TACON"}));
    EXPECT_EQ(doc.revealed, (std::set<std::u16string>{u"TREN"}));
    EXPECT_EQ(doc.hints, (std::set<std::u16string>{u"T#R#"}));
    EXPECT_EQ(doc.tips, (std::array<bool, 3>{true, false, true}));

    // points() gets nothing but the document, so it works the score out again from the words: 7 +
    // 40 for the main word, 9 + 20 for CONCENTRA with all seven letters, then the lengths of TACON
    // and NOTA, 85 in all.
    EXPECT_EQ(ProgressDocuments::points(doc), progress.todayScore) << "47 + 29 + 5 + 4, the reveal nothing";
    EXPECT_EQ(ProgressDocuments::dayRow(doc), puzzle.dayRow("20240315"));

    // Back onto a device that has none of it: the same flags, tips, score and reveal.
    Progress other = test::nothingFound(day);
    ProgressDocuments::applyTo(doc, day, other);
    // found is a shared pointer, so both sides are dereferenced to compare the flags and not the
    // addresses.
    EXPECT_EQ(*other.found, *progress.found);
    EXPECT_EQ(other.todayScore, progress.todayScore);
    EXPECT_EQ(other.tips, progress.tips);
    EXPECT_EQ(other.revealed, (std::vector<int32_t>{3}));
}

TEST(ProgressDocuments, ASaveAfterARestartKeepsEveryWordAndItsKind)
{
    const DayPuzzle day = cantero();
    Progress progress = test::nothingFound(day);
    Puzzle puzzle(day, progress);
    puzzle.apply(puzzle.check(u"NOTA"));
    puzzle.reveal(3);
    const DayDocument stored = ProgressDocuments::withProgress({}, "20240315", day, progress);

    // The next start loads the flags from the save's keys: which word was given is not
    // among them. A word found since, and flags that lost NOTA (a shorter array).
    Progress restarted;
    // Index 3 is TREN and 6 is TORO, while NOTA at 2 reads 0 and the revealed list is empty. The
    // stored document has to supply both facts: NOTA must survive its missing flag, and the flag
    // of TREN must not turn a given word into a found one.
    restarted.found = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 0, 0, 1, 0, 0, 1});
    const DayDocument doc = ProgressDocuments::withProgress(stored, "20240315", day, restarted);
    EXPECT_EQ(doc.found, (std::set<std::u16string>{u"NOTA", u"TORO"}));
    EXPECT_EQ(doc.revealed, (std::set<std::u16string>{u"TREN"})) << "still given, still no points";
    EXPECT_EQ(ProgressDocuments::points(doc), 4 + 4);
}

TEST(ProgressDocuments, AWordOfAnotherVersionOfTheListStaysInTheDocumentOnly)
{
    DayDocument doc;
    doc.date = "20240315";
    doc.mainWord = u"CANTERO";
    doc.centre = u"T";
    doc.listSize = 8;
    doc.found = {u"NOTA", u"TECNO"};  // TECNO is not on this device's list
    const DayPuzzle day = cantero();
    Progress progress = test::nothingFound(day);
    // TECNO has no index in this list, so only NOTA at 2 can be flagged, and the flags keep this
    // device's seven entries whatever the document's listSize of 8 says.
    ProgressDocuments::applyTo(doc, day, progress);
    EXPECT_EQ(*progress.found, (std::vector<int32_t>{0, 0, 1, 0, 0, 0, 0}));
    // TECNO still adds its 5 points; otherwise one document would show different scores on devices
    // with different lists.
    EXPECT_EQ(progress.todayScore, 4 + 5) << "the day's points are the document's";
}

TEST(ProgressDocuments, YesterdaysFlagsComeFromItsWords)
{
    DayDocument doc;
    doc.found = {u"SALUD"};
    doc.revealed = {u"ALUMNOS"};
    // The main word comes first in the result, then the list in its order: ALUMNOS is flagged
    // although it was only revealed, SOLAR is in neither set, and SALÚD matches the stored SALUD
    // once folded.
    EXPECT_EQ(ProgressDocuments::flagsFor(doc, u"ALUMNOS", {u"SOLAR", u"SALÚD"}), (IntArray{1, 0, 1}));
}

TEST(ProgressDocuments, AnOlderSaveKeepsItsTotalAndItsHistory)
{
    const DayPuzzle day = cantero();
    Progress progress = test::nothingFound(day);
    Puzzle puzzle(day, progress);
    puzzle.apply(puzzle.check(u"NOTA"));
    const DayDocument today = ProgressDocuments::withProgress({}, "20240315", day, progress);
    // A row holds the date, the words found, the list size, the points, the rank and whether the
    // main word was found.
    const std::vector<DayResult> rows{{"20240313", 5, 40, 30, 1, false},
                                      {"20240314", 9, 40, 70, 2, true},
                                      {"20240315", 1, 7, 4, 0, false}};

    // The old total of 104 includes the 4 points of NOTA, which today's document already carries.
    // The earlier document may hold only the other 100, which is also the 30 + 70 of the two older
    // rows, or totalPoints would count NOTA twice.
    const EarlierDocument before = ProgressDocuments::earlier("dev1", 104, rows, {today});
    EXPECT_EQ(before.points, 100);
    EXPECT_EQ(before.days, (std::vector<DayResult>{rows[0], rows[1]})) << "today is the document's";
    EXPECT_EQ(ProgressDocuments::totalPoints({today}, {before}), 104);
    const std::vector<DayResult> history = ProgressDocuments::history({today}, {before});
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[2], ProgressDocuments::dayRow(today));
    EXPECT_EQ(history[1], rows[1]);
}

TEST(ProgressDocuments, ASettingChangedGetsItsTime)
{
    const SettingsDocument first;  // the defaults, never changed
    // Only haptik differs from the stored value, so only it takes the time 5000. Merging goes by
    // the later time, so stamping an unchanged switch would let it override a real change made on
    // another device.
    const SettingsDocument s = ProgressDocuments::withSettings(first, true, false, true, 5000);
    EXPECT_EQ(s.sound, (Setting{true, 0}));
    EXPECT_EQ(s.haptik, (Setting{false, 5000}));
    EXPECT_EQ(s.dark, (Setting{true, 0}));
    EXPECT_EQ(ProgressDocuments::withSettings(s, true, false, true, 9000), s) << "nothing changed";
}

TEST(ProgressDocuments, DocumentsReadBackAsTheyWereWritten)
{
    DayDocument day;
    day.date = "20240315";
    day.mainWord = u"CANTERO";
    day.centre = u"T";
    day.listSize = 7;
    day.found = {u"NOTA", u"TACON"};
    day.revealed = {u"TREN"};
    day.hints = {u"C#NC#NTR#"};
    day.tips = {false, true, false};
    json j = ProgressDocuments::toJson(day);
    EXPECT_EQ(j["_id"], "day:20240315");
    j["_rev"] = "3-abc";  // what the server adds is let be
    // A refused document would not compare equal to day, so this also shows that the extra _rev is
    // no ground for refusal.
    EXPECT_EQ(ProgressDocuments::dayFromJson(j), day);

    SettingsDocument settings{{false, 10}, {true, 0}, {false, 20}};
    EXPECT_EQ(ProgressDocuments::settingsFromJson(ProgressDocuments::toJson(settings)), settings);

    EarlierDocument earlier{"dev1", 120, {{"20240314", 9, 40, 70, 2, true}}};
    EXPECT_EQ(ProgressDocuments::earlierFromJson(ProgressDocuments::toJson(earlier)), earlier);
}

TEST(ProgressDocuments, ABrokenDocumentIsRefusedWithAReason)
{
    const json good = json::parse(R"({"type":"day","date":"20240315","main":"CANTERO","centre":"T","size":7,
                                      "found":["NOTA"],"revealed":[],"hints":[],"tips":[true,true,true]})");
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"another type", [](json& j) { j["type"] = "settings"; }, "type \"day\""},
        {"no date", [](json& j) { j.erase("date"); }, "without a date"},
        {"a date that is no key", [](json& j) { j["date"] = "2024-03-15"; }, "without a date"},
        {"a main word that is a number", [](json& j) { j["main"] = 7; }, "\"main\""},
        {"a size below zero", [](json& j) { j["size"] = -1; }, "\"size\""},
        {"found not a list", [](json& j) { j["found"] = "NOTA"; }, "\"found\" is not a list"},
        {"a word that is a number", [](json& j) { j["found"] = json::array({1}); }, "not a word"},
        {"two tips", [](json& j) { j["tips"] = json::array({true, true}); }, "three switches"},
    };
    std::string why;
    // The unspoiled document must pass first; otherwise a refusal below could come from something
    // other than the spoiled field.
    ASSERT_TRUE(ProgressDocuments::dayFromJson(good, &why)) << why;
    for (const Case& c : cases) {
        json j = good;
        c.spoil(j);
        // The two date cases expect the same text, so a reason left over from the first would let
        // the second pass without giving one of its own.
        why.clear();
        EXPECT_FALSE(ProgressDocuments::dayFromJson(j, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    EXPECT_FALSE(ProgressDocuments::dayFromJson(json::array()));
    EXPECT_FALSE(ProgressDocuments::settingsFromJson(json::parse(R"({"type":"settings","sound":true})"), &why));
    EXPECT_FALSE(ProgressDocuments::earlierFromJson(json::parse(R"({"type":"earlier","points":3})"), &why));
}
