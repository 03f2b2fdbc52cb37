/*
 * Feeds content files, as text, to checkContent and compares the exact wording of the faults that
 * come back. The usual path is goodFile() for a small valid file, one change to it, dump() back to
 * text, then faultsOf(); since the unchanged file yields no fault, whatever is reported stems from
 * the change. Where the change is easier to make in the bytes than in the JSON value, such as a
 * NUL or extreme nesting, the dumped text is edited instead. The bundled year is checked against
 * cycleKeys(), the small files against threeDays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentCheck.h"
#include "content/Cycle.h"
#include "records/DayData.h"

using namespace hexaletra;
using json = nlohmann::json;

namespace {

// Serves both as the default cycle in faultsOf() and as the source of the ids in goodFile(), so
// the two cannot drift apart. The order matters: the day before the first is the last.
const std::vector<std::string> threeDays = {"20220401", "20220402", "20220403"};

// A good file of three days, each day's yesterday the one before (the first's, the last).
json goodFile()
{
    // A row has to keep the rules the tests break: seven different plain letters in the main word,
    // the centre among them, and words that use only those letters and contain the centre. A
    // letter may be used more often than the main word has it (OGRO in REFUGIO), and an accent
    // does not count as another letter (RUGIÓ).
    const struct {
        const char* main;
        const char* centre;
        // Used twice: as DICCIO of its own day and as YESTERDAY of the next, which is why the two
        // agree word for word.
        const char* words;
    } days[] = {
        {"REFUGIO", "G", "EGO,FUEGO,GIRO,GRIEGO,OGRO,RUGIÓ,RUGIR"},
        {"CAMINOS", "O", "CAMINO,CASINO,COSA,MANO,OCASIÓN,SINO,SON"},
        {"PELOTAS", "A", "LATA,PALA,PALO,PASTO,PELOTA,PÉTALO,PLATO,SAL,SOPA,TELA"},
    };
    json docs = json::array();
    for (int d = 0; d < 3; ++d) {
        const auto& today = days[d];
        // Adding 2 modulo 3 steps back one day without going below zero: day 0 takes row 2, day 1
        // row 0 and day 2 row 1.
        const auto& before = days[(d + 2) % 3];
        // A braced list of pairs that each begin with a string becomes a JSON object, so this
        // appends one document rather than nested arrays.
        docs.push_back({{"_id", "DAYS:" + threeDays[static_cast<std::size_t>(d)]},
                        {"DAY_ID", threeDays[static_cast<std::size_t>(d)]},
                        {"YEAR", "1 de abril"},
                        {"HISTORY", "Una línea."},
                        {"MAINWORD", today.main},
                        {"MAINLETTER", today.centre},
                        {"DICCIO", today.words},
                        {"YESTERDAY", before.words},
                        {"YESTERDAYMAIN", before.main},
                        {"YLETTER", before.centre}});
    }
    // Appended after the days, so that day d stays at docs[d]. With four documents in the file,
    // one that a case appends is docs[4].
    docs.push_back({{"_id", "CONFIG:DATA"}, {"ADSTIME", 185}, {"ADSTIMEWEEKEND", 150}, {"ICONS", ""},
                    {"LANG", ""}, {"URL_AND", ""}, {"URL_IOS", ""}});
    return {{"docs", docs}};
}

// Reduces each fault to its text and keeps the order in which checkContent gave them, so a test
// can compare the result with a plain list of strings.
std::vector<std::string> faultsOf(const std::string& text, const std::vector<std::string>& cycle = threeDays)
{
    std::vector<std::string> out;
    for (const Fault& f : checkContent(text, cycle)) out.push_back(f.text());
    return out;
}

// Lays the faults out one to a line for failure messages; no result depends on it.
std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

}  // namespace

TEST(ContentCheckTest, GoodFileHasNoFaults)
{
    // Comparing with an empty vector instead of asking empty() makes a failure print the faults
    // that were found.
    EXPECT_EQ(faultsOf(goodFile().dump()), std::vector<std::string>{});
}

// An unusable value is expected to be reported once, without faults that merely follow from it.
// With DAYS:20220402 erased, DAYS:20220403 still carries yesterday's fields, yet the missing
// document is the only fault; the same holds for a DICCIO that is a number.
TEST(ContentCheckTest, NamesEachFaultWithItsDocumentAndField)
{
    using Docs = json&;
    // Days 0, 1 and 2 are docs[0..2]; CONFIG:DATA is docs[3]. `only`: nothing else is reported.
    const struct {
        const char* name;
        // Edits the docs array in place. A day's DICCIO, MAINWORD and MAINLETTER are repeated in
        // the next day's yesterday fields, so a case that wants a single fault has to change both
        // copies. The REFUGI case changes one only, and so also expects the YESTERDAYMAIN fault of
        // DAYS:20220402.
        std::function<void(Docs)> breakIt;
        // Where `only` is true the order counts too, as the vectors are compared element by
        // element. Positions within a word list count from 1 (the gap in "EGO,,OGRO" is entry 2),
        // those in docs from 0.
        std::vector<std::string> expected;
        // False where a broken main word spreads into its word list: REFUGI has no O, so FUEGO,
        // GIRO and others fail along with the EGO that is listed. A wrong centre does not spread:
        // no word of DAYS:20220402 contains E, yet the MAINLETTER fault is expected alone.
        bool only;
    } cases[] = {
        {"six-letter main word", [](Docs d) { d[0]["MAINWORD"] = "REFUGI"; },
         {"DAYS:20220401 MAINWORD: has 6 letters, needs 7 distinct",
          "DAYS:20220401 DICCIO: EGO: \"O\" is not one of the seven letters",
          "DAYS:20220402 YESTERDAYMAIN: is REFUGIO, the main word of DAYS:20220401 is REFUGI"},
         false},
        {"repeated letter in the main word", [](Docs d) { d[0]["MAINWORD"] = "REFUGIR"; },
         {"DAYS:20220401 MAINWORD: has 7 letters, 6 distinct, needs 7 distinct"}, false},
        {"accented main word", [](Docs d) { d[2]["MAINWORD"] = "PELÓTAS"; d[0]["YESTERDAYMAIN"] = "PELÓTAS"; },
         {"DAYS:20220403 MAINWORD: accented letter Ó: the tiles need plain letters",
          "DAYS:20220403 DICCIO: PALO: \"O\" is not one of the seven letters"},
         false},
        {"centre letter twice", [](Docs d) { d[1]["MAINWORD"] = "COMINOS"; d[2]["YESTERDAYMAIN"] = "COMINOS"; },
         {"DAYS:20220402 MAINWORD: has 7 letters, 6 distinct, needs 7 distinct",
          "DAYS:20220402 MAINLETTER: O occurs 2 times in MAINWORD, needs exactly once"},
         false},
        {"centre letter not in the main word", [](Docs d) { d[1]["MAINLETTER"] = "E"; d[2]["YLETTER"] = "E"; },
         {"DAYS:20220402 MAINLETTER: E occurs 0 times in MAINWORD, needs exactly once"}, true},
        {"centre of two letters", [](Docs d) { d[1]["MAINLETTER"] = "OS"; d[2]["YLETTER"] = "OS"; },
         {"DAYS:20220402 MAINLETTER: has 2 characters, needs one letter"}, true},
        {"foreign letter", [](Docs d) { d[0]["DICCIO"] = "EGO,TIGRE"; d[1]["YESTERDAY"] = "EGO,TIGRE"; },
         {"DAYS:20220401 DICCIO: TIGRE: \"T\" is not one of the seven letters"}, true},
        {"Ü word", [](Docs d) { d[0]["DICCIO"] = "EGO,GÜERO"; d[1]["YESTERDAY"] = "EGO,GÜERO"; },
         {"DAYS:20220401 DICCIO: GÜERO (folds to GUeERO): \"e\" is not one of the seven letters"}, true},
        {"word without the centre", [](Docs d) { d[0]["DICCIO"] = "EGO,FIERO"; d[1]["YESTERDAY"] = "EGO,FIERO"; },
         {"DAYS:20220401 DICCIO: FIERO lacks the centre letter G"}, true},
        {"two-letter word", [](Docs d) { d[0]["DICCIO"] = "GO,EGO"; d[1]["YESTERDAY"] = "GO,EGO"; },
         {"DAYS:20220401 DICCIO: GO has 2 letters, needs 3 or more"}, true},
        {"word longer than the word line",
         [](Docs d) {
             // GIRO five times and a final G make 21 letters. They all come from REFUGIO and
             // include the centre, so length is the only rule broken.
             d[0]["DICCIO"] = "EGO,GIROGIROGIROGIROGIROG";
             d[1]["YESTERDAY"] = "EGO,GIROGIROGIROGIROGIROG";
         },
         {"DAYS:20220401 DICCIO: GIROGIROGIROGIROGIROG has 21 letters, the word line holds 20"}, true},
        {"empty entry", [](Docs d) { d[0]["DICCIO"] = "EGO,,OGRO"; d[1]["YESTERDAY"] = "EGO,,OGRO"; },
         {"DAYS:20220401 DICCIO: empty entry at position 2"}, true},
        {"trailing comma", [](Docs d) { d[0]["DICCIO"] = "EGO,OGRO,"; d[1]["YESTERDAY"] = "EGO,OGRO,"; },
         {"DAYS:20220401 DICCIO: empty entry at position 3"}, true},
        {"duplicate by fold", [](Docs d) { d[0]["DICCIO"] = "GIRO,EGO,GÍRO"; d[1]["YESTERDAY"] = "GIRO,EGO,GÍRO"; },
         {"DAYS:20220401 DICCIO: GÍRO (folds to GIRO) repeats GIRO (the same word once folded)"}, true},
        {"same word twice", [](Docs d) { d[0]["DICCIO"] = "OGRO,EGO,OGRO"; d[1]["YESTERDAY"] = "OGRO,EGO,OGRO"; },
         {"DAYS:20220401 DICCIO: OGRO repeats OGRO (the same word once folded)"}, true},
        {"main word repeated", [](Docs d) { d[0]["DICCIO"] = "EGO,REFUGIO"; d[1]["YESTERDAY"] = "EGO,REFUGIO"; },
         {"DAYS:20220401 DICCIO: REFUGIO repeats the main word"}, true},
        {"yesterday's list one word short", [](Docs d) { d[1]["YESTERDAY"] = "EGO,FUEGO,GIRO,GRIEGO,OGRO,RUGIÓ"; },
         {"DAYS:20220402 YESTERDAY: has 6 words, DICCIO of DAYS:20220401 has 7"}, true},
        {"yesterday's list with another word",
         [](Docs d) { d[1]["YESTERDAY"] = "EGO,FUEGO,GIROS,GRIEGO,OGRO,RUGIÓ,RUGIR"; },
         {"DAYS:20220402 YESTERDAY: word 3 is GIROS, in DICCIO of DAYS:20220401 it is GIRO"}, true},
        {"yesterday's main word", [](Docs d) { d[2]["YESTERDAYMAIN"] = "CAMINO"; },
         {"DAYS:20220403 YESTERDAYMAIN: is CAMINO, the main word of DAYS:20220402 is CAMINOS"}, true},
        {"the first day's yesterday is the last day", [](Docs d) { d[0]["YLETTER"] = "P"; },
         {"DAYS:20220401 YLETTER: is P, the centre letter of DAYS:20220403 is A"}, true},
        {"lower case and blanks read as the game reads them",
         [](Docs d) {
             // The yesterday fields of DAYS:20220402 stay in capitals without blanks, so this
             // passes only if both sides are brought to the same form before they are compared.
             d[0]["DICCIO"] = "ego, fuego, giro, griego, ogro, rugió, rugir";
             d[0]["MAINWORD"] = "refugio";
             d[0]["MAINLETTER"] = "g";
         },
         {}, true},
        {"29 February of another year", [](Docs d) { d.push_back({{"_id", "DAYS:20240229"}}); },
         {"DAYS:20240229: not a day of the cycle 20220401 to 20220403"}, true},
        {"day outside the cycle", [](Docs d) { d.push_back({{"_id", "DAYS:20220501"}}); },
         {"DAYS:20220501: not a day of the cycle 20220401 to 20220403"}, true},
        {"missing day", [](Docs d) { d.erase(1); },
         {"DAYS:20220402: missing: every day of the cycle needs a document"}, true},
        {"document twice", [](Docs d) { d.push_back(d[2]); }, {"DAYS:20220403 _id: appears again at docs[4]"}, true},
        {"document without _id", [](Docs d) { d.push_back({{"MAINWORD", "X"}}); }, {"docs[4] _id: is missing"}, true},
        {"document that is no object", [](Docs d) { d.push_back(5); }, {"docs[4]: is not an object"}, true},
        {"foreign document", [](Docs d) { d.push_back({{"_id", "_design/x"}}); },
         {"_design/x: not a document of the game (DAYS:yyyyMMdd or CONFIG:DATA)"}, true},
        {"missing field", [](Docs d) { d[0].erase("HISTORY"); }, {"DAYS:20220401 HISTORY: is missing"}, true},
        {"field that is not text", [](Docs d) { d[0]["DICCIO"] = 7; }, {"DAYS:20220401 DICCIO: is not text"}, true},
        {"configuration missing", [](Docs d) { d.erase(3); }, {"CONFIG:DATA: missing"}, true},
        {"interval as text", [](Docs d) { d[3]["ADSTIME"] = "185"; },
         {"CONFIG:DATA ADSTIME: is not a whole number"}, true},
        {"interval out of range", [](Docs d) { d[3]["ADSTIMEWEEKEND"] = 10000000000LL; },
         {"CONFIG:DATA ADSTIMEWEEKEND: is out of range"}, true},
        {"promotion list missing", [](Docs d) { d[3].erase("ICONS"); }, {"CONFIG:DATA ICONS: is missing"}, true},
        {"promotion lists not parallel", [](Docs d) { d[3]["LANG"] = "es,en"; },
         {"CONFIG:DATA LANG: has 2 entries, ICONS has 1: the promotion lists go in parallel"}, true},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so no change carries over into the next.
        json file = goodFile();
        c.breakIt(file["docs"]);
        const auto faults = faultsOf(file.dump());
        if (c.only) {
            EXPECT_EQ(faults, c.expected) << c.name << ":" << joined(faults);
        } else {
            // Looks for each expected fault anywhere in the list and lets further ones pass.
            for (const auto& e : c.expected)
                EXPECT_NE(std::find(faults.begin(), faults.end(), e), faults.end())
                    << c.name << ": no \"" << e << "\" in" << joined(faults);
        }
    }
}

TEST(ContentCheckTest, FileThatIsNoContentFile)
{
    // The parser's own words follow the prefix; they name the line and column.
    const struct {
        // For the unfinished array the column is the one after the last byte: the text has 9
        // characters, so the parser fails at column 10.
        const char* text;
        const char* fault;
    } cases[] = {
        {"", "file: not JSON: parse error at line 1, column 1"},
        {"{\"docs\":[", "file: not JSON: parse error at line 1, column 10"},
        {"[1,2]", "file docs: missing: a content file is {\"docs\":[...]}"},
        {"{\"rows\":[]}", "file docs: missing: a content file is {\"docs\":[...]}"},
        {"{\"docs\":{}}", "file docs: missing: a content file is {\"docs\":[...]}"},
    };
    for (const auto& c : cases) {
        const auto faults = faultsOf(c.text);
        // ASSERT rather than EXPECT, because the next line reads faults[0] and must not run on an
        // empty list.
        ASSERT_EQ(faults.size(), 1u) << c.text << joined(faults);
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    }
}

// After the JSON text only white space may follow: NULs or garbage behind it are a fault
// (the parser stops at a NUL as at the end of the text).
TEST(ContentCheckTest, BytesAfterTheJsonTextAreAFault)
{
    const std::string good = goodFile().dump();
    const struct {
        // A std::string, because a tail may contain NULs. The length 9 (two NULs and seven
        // letters) has to be given: without it the string would end at the first NUL and be empty.
        std::string tail;
        const char* fault;  // null: no fault
    } cases[] = {
        {" \n\t\r\n", nullptr},
        {std::string("\0\0garbage", 9), "file: not JSON: a NUL byte at offset "},
        {std::string(1, '\0'), "file: not JSON: a NUL byte at offset "},
        {"\n}", "file: not JSON: parse error"},
        {"garbage", "file: not JSON: parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.tail));
        const auto faults = faultsOf(good + c.tail);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << joined(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << joined(faults);
        EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
    }
    // A NUL inside the text is refused as well; the game reads documents the same way.
    std::string withNul = good;
    // Puts one NUL right after the opening brace, with the whole document still behind it.
    withNul.insert(1, 1, '\0');
    EXPECT_EQ(faultsOf(withNul).size(), 1u);
}

// A content file saved in decomposed form (NFD: Ó as O and U+0301, É as E and U+0301) is
// read as the same text composed, by check as by the game: no faults, and the same day.
TEST(ContentCheckTest, ADecomposedFileReadsAsTheComposedOne)
{
    const std::pair<const char*, const char*> decomposed[] = {
        {"Ó", "O\xcc\x81"}, {"É", "E\xcc\x81"}, {"Ñ", "N\xcc\x83"}, {"ó", "o\xcc\x81"}, {"é", "e\xcc\x81"}};
    json file = goodFile();
    std::string text = file.dump(-1, ' ', false);
    std::string nfd = text;
    for (const auto& [composed, parts] : decomposed)
        for (std::size_t at = nfd.find(composed); at != std::string::npos; at = nfd.find(composed, at))
            nfd.replace(at, std::strlen(composed), parts);
    // Guards the test itself: had no letter been replaced, the checks below would compare the file
    // with itself.
    ASSERT_NE(nfd, text);
    EXPECT_EQ(faultsOf(nfd), std::vector<std::string>{});
    // Parsed directly, so the fields reach fromDocument still decomposed, and the comparison shows
    // that the composing happens there.
    const json nfdFile = json::parse(nfd);
    for (std::size_t d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(DayData::fromDocument(nfdFile["docs"][d], nullptr).toDocument(),
                  DayData::fromDocument(file["docs"][d], nullptr).toDocument());
    }
}

// Checks the real content file, then removes one day in memory. The day after it still names its
// yesterday, but the gap is expected to be the only fault.
TEST(ContentCheckTest, BundledYearPassesAndAMissingDayIsNamed)
{
    std::ifstream in(HEXALETRA_SOURCE_DIR "/content/hexaletra.json");
    ASSERT_TRUE(in) << "content/hexaletra.json";
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    const auto& cycle = cycleKeys();
    EXPECT_EQ(faultsOf(text, cycle), std::vector<std::string>{});

    json file = json::parse(text);
    auto& docs = file["docs"];
    ASSERT_EQ(docs.size(), 367u);  // 366 days, 29 February's among them, and CONFIG:DATA
    for (std::size_t i = 0; i < docs.size(); ++i)
        if (docs[i]["_id"] == "DAYS:20220405") {
            // Erasing shifts the later documents down by one, so the loop stops here instead of
            // going on with a stale index.
            docs.erase(i);
            break;
        }
    EXPECT_EQ(faultsOf(file.dump(), cycle),
              std::vector<std::string>{"DAYS:20220405: missing: every day of the cycle needs a document"});
}

// What the game refuses, check reports: a file nested too deep, and a day beyond the
// limits of a day record (its word lists, a field, the document).
TEST(ContentCheckTest, NestingAndSizesBeyondTheGamesLimits)
{
    // Spliced in as text, so that no JSON value this deep has to be built or dumped. Placed before
    // the first DAY_ID with a comma after it, it leaves the JSON valid, and depth is the only
    // thing wrong.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    json file = goodFile();
    std::string text = file.dump();
    text.insert(text.find("\"DAY_ID\""), "\"EXTRA\":" + deep + ",");
    EXPECT_EQ(faultsOf(text), std::vector<std::string>{"file: nested deeper than 64 levels"});

    // A day of 1,000 words (the main word and 999 entries) is the largest there may be.
    const auto entries = [](std::size_t n) {
        // Gives n entries, the first without a comma. 999 of them and the main word make 1,000,
        // which is allowed; 1,000 make 1,001, which is not.
        std::string s = "EGO";
        for (std::size_t i = 1; i < n; ++i) s += ",EGO";
        return s;
    };
    const struct {
        const char* field;
        std::string value;
        const char* fault;  // null: no fault about the limits
    } cases[] = {
        {"DICCIO", entries(999), nullptr},
        {"DICCIO", entries(1000), "DAYS:20220401 DICCIO: has 1001 words with the main word, a day holds at most 1000"},
        {"YESTERDAY", entries(1000),
         "DAYS:20220401 YESTERDAY: has 1001 words with the main word, a day holds at most 1000"},
        {"HISTORY", std::string(65536, 'a'), nullptr},
        {"HISTORY", std::string(65537, 'a'), "DAYS:20220401 HISTORY: is 65537 bytes long, a field holds at most 65536"},
        {"EXTRA", std::string(1 << 20, 'a'), "DAYS:20220401: is larger than 1 MiB of JSON text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " of " + std::to_string(c.value.size()) + " bytes");
        json f = goodFile();
        // Replaces the field or, for EXTRA, adds one the game does not know. EXTRA is far beyond
        // 65536 bytes, yet only the document's size is expected to be reported.
        f["docs"][0][c.field] = c.value;
        const auto faults = faultsOf(f.dump());
        // Counts only faults about limits, picked out by their wording. The repeated EGO and the
        // mismatch with the neighbouring day bring others that do not matter here.
        const auto limitFaults = std::count_if(faults.begin(), faults.end(), [](const std::string& s) {
            return s.find("at most") != std::string::npos || s.find("larger than") != std::string::npos;
        });
        if (!c.fault) {
            EXPECT_EQ(limitFaults, 0) << joined(faults);
            continue;
        }
        EXPECT_EQ(limitFaults, 1) << joined(faults);
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end()) << joined(faults);
    }
}
