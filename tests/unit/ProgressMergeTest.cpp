// The merge rules as tables: found words and hints the union, tips what both left, the
// later change of each switch, and the same document whatever the order in which copies
// arrive: no found word lost, none scored twice.

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "puzzle/ProgressMerge.h"
#include "support/DayDocuments.h"

using namespace hexaletra;

namespace {

using test::Words;

// A tip is true while it is unused, so a day made with the defaults has all three left.
DayDocument day(const std::string& date, Words found, Words revealed = {}, std::array<bool, 3> tips = {true, true, true},
                Words hints = {})
{
    return test::dayDocument(date, std::move(found), std::move(revealed), tips, std::move(hints));
}

}  // namespace

TEST(ProgressMerge, TwoCopiesOfADay)
{
    struct Case {
        const char* what;
        DayDocument a, b;
        Words found, revealed;
        std::array<bool, 3> tips;
        std::int32_t points;
    };
    const std::array<bool, 3> all{true, true, true};
    // Typed wins over revealed: NOTA, typed on one copy and revealed on the other, ends in found
    // and scores its 4, while TREN, only revealed, scores nothing. In the first row the 47 is
    // CANTERO, 7 letters and the bonus of 40.
    const Case cases[] = {
        {"different words: the union", day("d", {u"NOTA"}), day("d", {u"TREN", u"CANTERO"}),
         {u"CANTERO", u"NOTA", u"TREN"}, {}, all, 4 + 4 + 47},
        {"a word found on both scores once", day("d", {u"NOTA", u"TREN"}), day("d", {u"NOTA"}), {u"NOTA", u"TREN"}, {},
         all, 8},
        {"typed on one, revealed on the other: typed", day("d", {u"NOTA"}), day("d", {}, {u"NOTA", u"TREN"}),
         {u"NOTA"}, {u"TREN"}, all, 4},
        {"revealed on both", day("d", {}, {u"TREN"}), day("d", {u"NOTA"}, {u"TREN"}), {u"NOTA"}, {u"TREN"}, all, 4},
        {"a tip used on either is used", day("d", {}, {}, {false, true, true}), day("d", {}, {}, {true, true, false}),
         {}, {}, {false, true, false}, 0},
        {"against an empty copy, the day whole", day("d", {u"NOTA"}, {u"TREN"}, {false, false, true}), day("d", {}),
         {u"NOTA"}, {u"TREN"}, {false, false, true}, 4},
    };
    for (const Case& c : cases) {
        // Both argument orders are tried, since two devices may each merge the other's copy into
        // their own and must end with the same day.
        for (const auto& [x, y] : {std::pair{&c.a, &c.b}, {&c.b, &c.a}}) {
            const DayDocument m = ProgressMerge::merge(*x, *y);
            EXPECT_EQ(m.found, c.found) << c.what;
            EXPECT_EQ(m.revealed, c.revealed) << c.what;
            EXPECT_EQ(m.tips, c.tips) << c.what;
            EXPECT_EQ(ProgressDocuments::points(m), c.points) << c.what;
            // The same copy can arrive again after it has been merged, so x must add nothing to m.
            EXPECT_EQ(ProgressMerge::merge(m, *x), m) << c.what << ": merging again changes nothing";
        }
    }
}

TEST(ProgressMerge, HintsShownAreTheUnionAndTheListIsTheSameWhicheverComesFirst)
{
    DayDocument a = day("d", {u"NOTA"}, {}, {true, true, true}, {u"N#TA"});
    DayDocument b = day("d", {u"NOTA"}, {}, {true, true, true}, {u"T#EN", u"N#TA"});
    b.listSize = 41;  // a newer version of the day's list
    b.mainWord = u"CANTERO";
    // The copies disagree on the list size, so one has to win by a rule that ignores position: 41
    // is expected from ab and, through the equality, from ba.
    const DayDocument ab = ProgressMerge::merge(a, b), ba = ProgressMerge::merge(b, a);
    EXPECT_EQ(ab, ba);
    EXPECT_EQ(ab.hints, (Words{u"N#TA", u"T#EN"}));
    EXPECT_EQ(ab.listSize, 41);
}

TEST(ProgressMerge, CopiesInAnyOrderMergeToTheSameDay)
{
    // Three devices and a stale copy of one of them, arriving in every order.
    const std::vector<DayDocument> copies{
        day("d", {u"NOTA", u"TREN"}, {}, {false, true, true}),
        day("d", {u"TREN", u"CANTERO"}, {u"TORO"}),
        day("d", {u"TORO"}, {u"NOTA"}, {true, true, false}, {u"T#R#"}),
        day("d", {u"NOTA"}),
    };
    // next_permutation returns false once it wraps round to the sorted order, so starting sorted
    // is what makes the loop see all 4! = 24 orders.
    std::vector<std::size_t> order{0, 1, 2, 3};
    std::optional<DayDocument> first;
    int orders = 0;
    do {
        std::vector<DayDocument> arriving;
        for (std::size_t i : order) arriving.push_back(copies[i]);
        const DayDocument m = *ProgressMerge::mergeAll(arriving);
        if (!first) first = m;
        EXPECT_EQ(m, *first);
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
    EXPECT_EQ(first->found, (Words{u"CANTERO", u"NOTA", u"TORO", u"TREN"}));
    // TORO is revealed in the second copy but typed in the third; NOTA is revealed in the third
    // but typed in the first and fourth. A reveal must give way whether the typed copy arrives
    // before or after it.
    EXPECT_TRUE(first->revealed.empty()) << "each was typed somewhere";
    EXPECT_EQ(first->tips, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(ProgressDocuments::points(*first), 47 + 4 + 4 + 4);
}

TEST(ProgressMerge, SettingsTakeTheLaterChangeOfEachSwitch)
{
    struct Case {
        const char* what;
        Setting a, b, merged;
    };
    // A Setting is the switch's value and the time of its change, 0 meaning never changed. With
    // equal times neither is later, so on wins; going by arrival instead would leave two devices
    // with different settings.
    const Case cases[] = {
        {"changed on one only", {false, 100}, {true, 0}, {false, 100}},
        {"changed on both: the later", {false, 100}, {true, 200}, {true, 200}},
        {"changed on both, the earlier arriving last", {true, 300}, {false, 100}, {true, 300}},
        {"the same time: on", {false, 100}, {true, 100}, {true, 100}},
        {"never changed", {true, 0}, {true, 0}, {true, 0}},
    };
    for (const Case& c : cases) {
        // The case on sound and, the other way round, on the theme; haptics untouched.
        const SettingsDocument a{c.a, {}, c.b}, b{c.b, {}, c.a};
        // sound holds the case as a against b and dark as b against a, so a single merge already
        // tries both positions.
        const SettingsDocument ab = ProgressMerge::merge(a, b);
        EXPECT_EQ(ab, ProgressMerge::merge(b, a)) << c.what;
        EXPECT_EQ(ab.sound, c.merged) << c.what;
        EXPECT_EQ(ab.haptik, Setting{}) << c.what;
        EXPECT_EQ(ab.dark, c.merged) << c.what;
    }
}

TEST(ProgressMerge, ADeviceOfflineForAWeekMergesItsDaysWithoutLosingOrDoublingAny)
{
    // The phone played seven days offline; the laptop played three of them and one more
    // that the phone never loaded.
    std::map<std::string, std::vector<DayDocument>> byDate;
    std::vector<DayDocument> phone, laptop;
    for (int d = 1; d <= 7; ++d) phone.push_back(day("2024030" + std::to_string(d), {u"NOTA", u"TREN"}));
    // TREN is on both devices on these three days. Counted twice it would add 12 points to the
    // expected 56 + 141 + 4 = 201.
    for (int d : {2, 5, 7}) laptop.push_back(day("2024030" + std::to_string(d), {u"TREN", u"CANTERO"}));
    laptop.push_back(day("20240308", {u"TORO"}, {u"NOTA"}));

    for (bool phoneFirst : {true, false}) {
        // The key is "day:" and the date in eight digits, so the map runs through the days in date
        // order and the last merged one is the eighth, which only the laptop has.
        std::map<std::string, std::vector<DayDocument>> copies;
        for (const auto* device : phoneFirst ? std::vector{&phone, &laptop} : std::vector{&laptop, &phone})
            for (const DayDocument& d : *device) copies[d.id()].push_back(d);
        std::vector<DayDocument> merged;
        for (const auto& [id, list] : copies) merged.push_back(*ProgressMerge::mergeAll(list));

        ASSERT_EQ(merged.size(), 8u);
        EXPECT_EQ(merged.back(), laptop.back()) << "a day only on one device is kept whole";
        // Seven days of NOTA and TREN, CANTERO on three of them, TORO on the eighth.
        EXPECT_EQ(ProgressDocuments::totalPoints(merged, {}), 7 * 8 + 3 * 47 + 4);
        for (const DayDocument& d : merged) {
            // foundCount takes in revealed words too: the eighth day reaches 2 with TORO typed and
            // NOTA revealed, though only TORO scores.
            const std::int32_t found = ProgressDocuments::foundCount(d);
            EXPECT_GE(found, 2) << d.date;
            EXPECT_EQ(ProgressDocuments::dayRow(d).found, found) << d.date;
        }
    }
}

TEST(ProgressMerge, EachDevicesEarlierRecordKeepsItsLargerFigures)
{
    // Both are copies of one device's record, so their totals overlap and must not be added: 100
    // and 120 give 120, not 220. For 20240301 the row with 5 found and 20 points wins over the one
    // with 3 and 12, and 20240302 comes from b alone.
    const EarlierDocument a{"dev1", 100, {{"20240301", 3, 40, 12, 0, false}}};
    const EarlierDocument b{"dev1", 120, {{"20240301", 5, 40, 20, 1, false}, {"20240302", 1, 40, 4, 0, false}}};
    const EarlierDocument m = ProgressMerge::merge(a, b);
    EXPECT_EQ(m, ProgressMerge::merge(b, a));
    EXPECT_EQ(m.points, 120);
    EXPECT_EQ(m.days, b.days);
}
