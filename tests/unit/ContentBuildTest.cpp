/*
 * Checks how a word list becomes a year of puzzles. Lines are admitted, upper-cased and folded
 * into a WordIndex; a day takes a main word and a centre letter and collects the words that fit
 * them; a year chains such days under its keys and is written out as JSON. Small lists written
 * here let the expected words be worked out by hand, while two tests read the committed list. The
 * history lines, word forms and date cycle that feed the builder are checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/Commands.h"
#include "content/ContentCheck.h"
#include "content/Cycle.h"
#include "content/History.h"
#include "content/UpperCase.h"
#include "content/WordIndex.h"
#include "content/YearBuilder.h"
#include "puzzle/Strings.h"
#include "platform/Text.h"
#include "support/TempFolder.h"

using namespace hexaletra;

namespace {

// A word list of our own around REFUGIO: what goes into a day with the centre G and what stays out.
const std::vector<std::u16string> refugioList = {
    u"ego",        // in: three letters
    u"fiero",      // out: no G
    u"fuego",      // in
    u"giro",       // in
    u"giro-fuego", // out: hyphen
    u"go",         // out: two letters
    u"griego",     // in
    u"guío",       // folds to GUIO, like the plain "guio" below, which is kept instead
    u"guio",       //
    u"güero",      // out: Ü folds to "Ue", which no tile types
    u"Igor",       // out: a name
    u"ogro",       // in
    u"refugio",    // the main word
    u"rugió",      // in, accent kept
    u"rugir",      // in
    u"tigre",      // out: T is not one of the seven
};

// makeDay takes its main word as a position in the index. A word that is missing records a failure
// and gives 0, so that the test can go on without reading an empty optional.
std::size_t indexOf(const WordIndex& index, const std::u16string& folded)
{
    const auto i = index.find(folded);
    EXPECT_TRUE(i.has_value()) << toUtf8(folded);
    return i.value_or(0);
}

// Turns the day's positions into the spellings shown to the player. The main word is not among
// them.
std::vector<std::u16string> dayWords(const WordIndex& index, const BuiltDay& day)
{
    std::vector<std::u16string> out;
    for (std::size_t i : day.words) out.push_back(index.words()[i].display);
    return out;
}

// The words of a letter set found the obvious way: every list word, one by one.
std::vector<std::size_t> byScanning(const WordIndex& index, std::uint32_t mask, std::uint32_t centre)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < index.words().size(); ++i) {
        const auto& f = index.words()[i].folded;
        // A letter may be used any number of times; only its being in the set matters.
        const bool inside = std::all_of(f.begin(), f.end(), [&](char16_t c) { return (letterBit(c) & mask) != 0; });
        // The centre is a mask with one bit, and the zeros below that bit give the letter: bit 6
        // is G. This works for bits 0 to 25 only, so callers must not pass the bit of Ñ.
        if (inside && f.find(static_cast<char16_t>(u'A' + std::countr_zero(centre))) != std::u16string::npos)
            out.push_back(i);
    }
    return out;
}

// The committed word list and main words, from which content/hexaletra.json is built.
const std::string source = HEXALETRA_SOURCE_DIR;
const std::string wordList = source + "/tools/content/words.txt";
const std::string mainWords = source + "/tools/content/main-words.txt";

// Reads in binary so that line endings stay as they are and files can be compared byte by byte. A
// file that cannot be opened gives an empty string.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ContentWordIndexTest, AdmitsListWordsByTheRulesOfTheTiles)
{
    // A word needs 3 to 20 letters, all small in the list, and must fold to letters the tiles can
    // type. The display form keeps accents while the folded one drops them, but Ñ stays a letter
    // of its own in both. A carriage return at the end of the line is ignored.
    const struct {
        std::u16string line;
        Rejection expected;
        std::u16string display, folded;
    } cases[] = {
        {u"camión", Rejection::None, u"CAMIÓN", u"CAMION"},
        {u"ñandú", Rejection::None, u"ÑANDÚ", u"ÑANDU"},
        {u"casa\r", Rejection::None, u"CASA", u"CASA"},
        {u"sol", Rejection::None, u"SOL", u"SOL"},
        {u"es", Rejection::Length, u"", u""},
        {u"electroencefalografía", Rejection::Length, u"", u""},  // 21 letters
        {u"electroencefalograma", Rejection::None, u"ELECTROENCEFALOGRAMA", u"ELECTROENCEFALOGRAMA"},  // 20
        {u"pingüino", Rejection::NotTypeable, u"", u""},
        {u"Madrid", Rejection::NotPlainWord, u"", u""},
        {u"o'clock", Rejection::NotPlainWord, u"", u""},
        {u"anti-", Rejection::NotPlainWord, u"", u""},
        {u"etc.", Rejection::NotPlainWord, u"", u""},
        {u"dos mil", Rejection::NotPlainWord, u"", u""},
        {u"", Rejection::NotPlainWord, u"", u""},
        {u"straße", Rejection::NotTypeable, u"", u""},  // ß folds to small "ss"
    };
    LatinUpperCase upper;
    for (const auto& c : cases) {
        IndexedWord w;
        EXPECT_EQ(admitWord(c.line, upper, w), c.expected) << toUtf8(c.line);
        if (c.expected == Rejection::None) {
            EXPECT_EQ(w.display, c.display) << toUtf8(c.line);
            EXPECT_EQ(w.folded, c.folded) << toUtf8(c.line);
            // The mask is made from the folded form, so CAMIÓN and CAMION have the same letter
            // set.
            EXPECT_EQ(w.mask, letterMask(c.folded));
        }
    }
}

// A list saved in decomposed form holds the same words; the lines that are still no
// plain word are named with their numbers.
TEST(ContentWordIndexTest, ADecomposedListIsReadComposedAndItsOtherLinesAreNamed)
{
    // The bytes cc 81 are the combining acute accent and cc 83 the combining tilde. The literal is
    // broken before "andu" because its "a" would otherwise be read as one more digit of the hex
    // escape.
    std::istringstream nfc("camión\nñandú\ncañón\nMadrid\n"), nfd("camio\xcc\x81n\nn\xcc\x83" "andu\xcc\x81\n"
                                                                  "can\xcc\x83o\xcc\x81n\nMadrid\n");
    const WordIndex composed = WordIndex::read(nfc), decomposed = WordIndex::read(nfd);
    ASSERT_EQ(decomposed.stats().admitted, 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(decomposed.words()[i].display, composed.words()[i].display);
        EXPECT_EQ(decomposed.words()[i].folded, composed.words()[i].folded);
    }
    EXPECT_EQ(decomposed.stats().notPlain, 1u);
    ASSERT_EQ(decomposed.stats().notPlainLines.size(), 1u);
    EXPECT_EQ(decomposed.stats().notPlainLines[0], (std::pair<std::size_t, std::string>{4, "Madrid"}));
}

TEST(ContentWordIndexTest, KeepsOneWordPerFoldedFormPreferringThePlainSpelling)
{
    // The plain SOLO replaces the accented form seen before it. With ESTÁ and ÉSTA both are
    // accented, and the first stays. The second "casa" is a plain repeat. Each pair loses one
    // word, which makes three dropped and three admitted.
    const WordIndex index = WordIndex::fromWords({u"sólo", u"solo", u"está", u"ésta", u"casa", u"casa"});
    std::vector<std::u16string> shown;
    for (const auto& w : index.words()) shown.push_back(w.display);
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"SOLO", u"ESTÁ", u"CASA"}));
    EXPECT_EQ(index.stats().sameFold, 3u);
    EXPECT_EQ(index.stats().admitted, 3u);
}

TEST(ContentWordIndexTest, LetterSetLookupFindsWhatScanningTheListFinds)
{
    std::ifstream in(wordList);
    ASSERT_TRUE(in) << wordList;
    const WordIndex index = WordIndex::read(in);
    // Keeps the test from passing on a list that was cut short or read only in part.
    ASSERT_GT(index.words().size(), 25000u);
    // The seed is fixed, and the standard defines this generator's output, so every run samples
    // the same words.
    std::mt19937 rng(7);
    int compared = 0;
    for (const auto& w : index.words()) {
        // Only words with seven different letters can be main words; about one in 200 of them is
        // compared, since scanning the whole list for each centre is slow.
        if (std::popcount(w.mask) != 7 || rng() % 200 != 0) continue;
        // Walks through the 27 letter bits and takes each one that is in the word as the centre.
        for (std::uint32_t centre = 1; centre < (1u << 27); centre <<= 1) {
            if (!(w.mask & centre) || centre == (1u << 26)) continue;  // Ñ: no 'A' + n
            EXPECT_EQ(index.wordsFor(w.mask, centre), byScanning(index, w.mask, centre)) << toUtf8(w.display);
            EXPECT_EQ(index.countFor(w.mask, centre), index.wordsFor(w.mask, centre).size());
        }
        ++compared;
    }
    // Without this, a sample that came out empty would pass with nothing compared.
    EXPECT_GT(compared, 5);
}

TEST(ContentBuildTest, DayHoldsEveryTypeableWordWithTheCentreLetter)
{
    const WordIndex index = WordIndex::fromWords(refugioList);
    // No history lines are given, so YEAR and HISTORY below carry the default texts.
    const BuiltDay day = makeDay(index, "20220401", indexOf(index, u"REFUGIO"), u'G', {});
    EXPECT_EQ(dayWords(index, day), (std::vector<std::u16string>{u"EGO", u"FUEGO", u"GIRO", u"GRIEGO", u"GUIO",
                                                                  u"OGRO", u"RUGIÓ", u"RUGIR"}));
    EXPECT_EQ(day.data.MAINWORD, u"REFUGIO");
    EXPECT_EQ(day.data.MAINLETTER, u"G");
    // REFUGIO is left out of DICCIO but still counts: eight listed words and the main word make
    // the 9 in HISTORY, and REFUGIO is the day's one pangram.
    EXPECT_EQ(day.data.DICCIO, u"EGO,FUEGO,GIRO,GRIEGO,GUIO,OGRO,RUGIÓ,RUGIR");
    EXPECT_EQ(day.data.DAY_ID, u"20220401");
    EXPECT_EQ(day.pangrams, 1u);
    EXPECT_EQ(day.data.YEAR, u"1 de abril");
    EXPECT_EQ(day.data.HISTORY,
              u"Hoy hay 9 palabras con la G en el centro; solo la palabra principal usa las siete letras.");

    // Another centre, another list: with F, FIERO comes in and the words without F go.
    const BuiltDay f = makeDay(index, "20220401", indexOf(index, u"REFUGIO"), u'F', {});
    EXPECT_EQ(dayWords(index, f), (std::vector<std::u16string>{u"FIERO", u"FUEGO"}));
}

TEST(ContentBuildTest, HistoryLinesReplaceTheDefaultText)
{
    const WordIndex index = WordIndex::fromWords(refugioList);
    // Only 5 January has a line, so the 6th must fall back to its date.
    const std::map<std::string, HistoryLine> history = {{"20230105", {u"1895", u"Nace una revista."}}};
    const BuiltDay day = makeDay(index, "20230105", indexOf(index, u"REFUGIO"), u'G', history);
    EXPECT_EQ(day.data.YEAR, u"1895");
    EXPECT_EQ(day.data.HISTORY, u"Nace una revista.");
    const BuiltDay other = makeDay(index, "20230106", indexOf(index, u"REFUGIO"), u'G', history);
    EXPECT_EQ(other.data.YEAR, u"6 de enero");
}

namespace {

// Three main words of distinct letter sets, each with a handful of words.
std::vector<std::u16string> smallYearList()
{
    // REFUGIO, CAMINOS and PELOTAS are the only entries with seven different letters, so no other
    // word can lead a day. A test that adds another such word changes how many days the list can
    // give.
    std::vector<std::u16string> l = refugioList;
    for (const char16_t* w : {u"camino", u"caminos", u"casino", u"cosa", u"mano", u"mina", u"sino", u"son",
                              u"ocasión", u"misa", u"pelotas", u"pelota", u"plato", u"pasto", u"sopa", u"tela",
                              u"pétalo", u"palo", u"lata", u"sal", u"pala"})
        l.push_back(w);
    return l;
}

// Three keys for three main words leave the builder none to spare. The limits on the number of
// words are wide, so that such a short list can still fill its days.
BuildOptions smallYearOptions(std::uint32_t seed)
{
    BuildOptions o;
    o.seed = seed;
    o.minWords = 2;
    o.maxWords = 30;
    o.keys = {"20220401", "20220402", "20220403"};
    return o;
}

}  // namespace

TEST(ContentBuildTest, YearChainsYesterdayFromTheDayBeforeAndWrapsAround)
{
    const WordIndex index = WordIndex::fromWords(smallYearList());
    Year year;
    std::string error;
    ASSERT_TRUE(buildYear(index, smallYearOptions(5), year, error)) << error;
    ASSERT_EQ(year.days.size(), 3u);
    std::set<std::u16string> mains;
    for (std::size_t d = 0; d < 3; ++d) {
        const DayData& today = year.days[d].data;
        // Adding 2 modulo 3 steps one day back: day 1 looks at day 0, and day 0 at day 2, the last
        // of the cycle.
        const DayData& before = year.days[(d + 2) % 3].data;
        EXPECT_EQ(today.YESTERDAY, before.DICCIO);
        EXPECT_EQ(today.YESTERDAYMAIN, before.MAINWORD);
        EXPECT_EQ(today.YLETTER, before.MAINLETTER);
        EXPECT_EQ(year.days[d].key, smallYearOptions(5).keys[d]);
        mains.insert(today.MAINWORD);
        // The limits of the options include the main word, which words does not hold.
        const std::size_t n = year.days[d].words.size() + 1;
        EXPECT_GE(n, 2u);
        EXPECT_LE(n, 30u);
    }
    // Three names in the set for three days means that no main word was used twice.
    EXPECT_EQ(mains, (std::set<std::u16string>{u"REFUGIO", u"CAMINOS", u"PELOTAS"}));
    // The finished file must also satisfy the checker when it is given the same three keys.
    EXPECT_TRUE(checkContent(contentFile(year, defaultConfig()), smallYearOptions(5).keys).empty());
}

TEST(ContentBuildTest, SameSeedSameYearOtherSeedsOtherOrders)
{
    const WordIndex index = WordIndex::fromWords(smallYearList());
    auto build = [&](std::uint32_t seed) {
        Year y;
        std::string error;
        EXPECT_TRUE(buildYear(index, smallYearOptions(seed), y, error)) << error;
        return contentFile(y, defaultConfig());
    };
    // The whole text is compared, so a build that depended on anything but the list, options and
    // seed could fail here.
    EXPECT_EQ(build(11), build(11));
    std::set<std::string> years;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) years.insert(build(seed));
    // So small a list allows few different years, and some seeds may well agree; it is enough that
    // not all twelve do.
    EXPECT_GT(years.size(), 1u);
}

TEST(ContentBuildTest, FailsClearlyWhenTheListGivesTooFewDays)
{
    const WordIndex index = WordIndex::fromWords(smallYearList());
    BuildOptions o = smallYearOptions(1);
    // A fourth day has no main word left, and the builder must refuse rather than use one again.
    o.keys.push_back("20220404");
    Year year;
    std::string error;
    EXPECT_FALSE(buildYear(index, o, year, error));
    EXPECT_NE(error.find("the list gives 3 days"), std::string::npos) << error;
    EXPECT_NE(error.find("4 are needed"), std::string::npos) << error;

    // Counts out of range leave main words out: 10 words or more only PELOTAS with the centre A has.
    o = smallYearOptions(1);
    // The main word is included in the count. PELOTAS with A has PELOTA, PLATO, PASTO, SOPA, TELA,
    // PÉTALO, PALO, LATA, SAL and PALA besides itself, eleven in all, while REFUGIO with G stops
    // at nine.
    o.minWords = 10;
    EXPECT_FALSE(buildYear(index, o, year, error));
    EXPECT_NE(error.find("the list gives 1 days"), std::string::npos) << error;
}

TEST(ContentBuildTest, PreferredMainWordsComeFirst)
{
    std::vector<std::u16string> list = smallYearList();
    list.push_back(u"fumigar");  // a fourth main word: F U M I G A R
    for (const char16_t* w : {u"firma", u"fuga", u"magia", u"migra"}) list.push_back(w);
    const WordIndex index = WordIndex::fromWords(list);
    // Repeating this over eight seeds keeps one lucky draw from passing for a preference.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        BuildOptions o = smallYearOptions(seed);
        // Two days for four possible main words: the builder now has a choice, and the preferred
        // pair must fill both.
        o.keys.pop_back();
        o.preferred = {u"FUMIGAR", u"PELOTAS"};
        Year year;
        std::string error;
        ASSERT_TRUE(buildYear(index, o, year, error)) << error;
        std::set<std::u16string> mains = {year.days[0].data.MAINWORD, year.days[1].data.MAINWORD};
        EXPECT_EQ(mains, (std::set<std::u16string>{u"FUMIGAR", u"PELOTAS"})) << "seed " << seed;
    }
}

TEST(ContentBuildTest, ContentFileIsBulkDocsWithIdsFirstAndTheConfiguration)
{
    const WordIndex index = WordIndex::fromWords(smallYearList());
    Year year;
    std::string error;
    ASSERT_TRUE(buildYear(index, smallYearOptions(3), year, error)) << error;
    const std::string text = contentFile(year, defaultConfig());
    // The order of the fields is checked on the raw text, because nlohmann::json sorts the keys of
    // its objects when it parses and would hide it.
    EXPECT_EQ(text.rfind("{\"docs\":[\n{\"_id\":\"DAYS:20220401\",", 0), 0u) << text.substr(0, 80);
    const auto docs = nlohmann::json::parse(text)["docs"];
    // Three days and the configuration, which comes last.
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[2]["_id"], "DAYS:20220403");
    EXPECT_EQ(docs[2]["MAINWORD"], toUtf8(year.days[2].data.MAINWORD));
    EXPECT_EQ(docs[3], (nlohmann::json{{"_id", "CONFIG:DATA"}, {"ADSTIME", 185}, {"ADSTIMEWEEKEND", 150},
                                       {"ICONS", ""}, {"LANG", ""}, {"URL_AND", ""}, {"URL_IOS", ""}}));
}

TEST(ContentBuildTest, TheBundledYearIsWhatTheCommittedListGives)
{
    test::TempFolder dir;
    BuildRequest request;
    request.words = wordList;
    request.prefer = mainWords;
    request.forms = source + "/tools/content/word-forms.txt";
    // The seed is part of the recipe of the committed file; another one would draw other days and
    // break the comparison below.
    request.seed = 2022;
    request.out = (dir / "year.json").string();
    std::ostringstream out, err;
    ASSERT_EQ(runBuild(request, out, err), exitOk) << err.str();
    const std::string built = readAll(request.out);
    // Any change to the builder, the word lists or the output format that alters a single byte
    // shows up here. The other checks then read the rebuilt text, so they hold for the bundled
    // file too.
    ASSERT_EQ(built, readAll(source + "/content/hexaletra.json")) << "rebuild content/hexaletra.json with the command "
                                                                     "of content/README.md";
    EXPECT_NE(out.str().find("main words from " + mainWords + ": 366 of"), std::string::npos) << out.str();

    std::set<std::u16string> mains, sets;
    std::vector<std::size_t> counts;
    std::vector<std::string> keys;
    const nlohmann::json content = nlohmann::json::parse(built);
    for (const auto& doc : content["docs"]) {
        if (doc["_id"] == "CONFIG:DATA") continue;
        keys.push_back(doc["DAY_ID"]);
        const std::u16string main = fromUtf8(doc["MAINWORD"].get<std::string>());
        mains.insert(main);
        // With its letters sorted, a word equals any anagram of itself. Finding 366 different sets
        // is therefore a stronger demand than finding 366 different words: no two days share their
        // seven letters.
        std::u16string letters = main;
        std::sort(letters.begin(), letters.end());
        sets.insert(letters);
        // One more for the main word, which DICCIO leaves out.
        counts.push_back(split(fromUtf8(doc["DICCIO"].get<std::string>()), u',').size() + 1);
    }
    EXPECT_EQ(keys, cycleKeys());
    EXPECT_EQ(mains.size(), 366u);
    EXPECT_EQ(sets.size(), 366u);
    EXPECT_GE(*std::min_element(counts.begin(), counts.end()), 30u);
    EXPECT_LE(*std::max_element(counts.begin(), counts.end()), 70u);
    // 29 February has a day of its own, after 28 February; 1 March's yesterday is 28 February's.
    std::map<std::string, nlohmann::json> byKey;
    for (const auto& doc : content["docs"]) byKey[doc["_id"]] = doc;
    // Asked first because operator[] on the map would quietly add an empty document for an id that
    // is missing.
    ASSERT_TRUE(byKey.count("DAYS:20230229"));
    EXPECT_EQ(byKey["DAYS:20230229"]["YESTERDAY"], byKey["DAYS:20230228"]["DICCIO"]);
    EXPECT_EQ(byKey["DAYS:20230229"]["YEAR"], "29 de febrero");
    EXPECT_EQ(byKey["DAYS:20230301"]["YESTERDAY"], byKey["DAYS:20230228"]["DICCIO"]);
    EXPECT_EQ(byKey["DAYS:20230301"]["YESTERDAYMAIN"], byKey["DAYS:20230228"]["MAINWORD"]);
    // No centre letter on more than one day in ten, no word on more than one list in ten.
    std::map<std::string, std::size_t> centres, lists;
    for (const auto& [id, doc] : byKey) {
        if (id == "CONFIG:DATA") continue;
        ++centres[doc["MAINLETTER"].get<std::string>()];
        // Joins the main word to its list so that it counts as a word of that day as well. Folding
        // then makes accented and plain spellings one entry.
        for (const std::u16string& w : split(fromUtf8(doc["MAINWORD"].get<std::string>() + "," +
                                                      doc["DICCIO"].get<std::string>()),
                                             u','))
            ++lists[toUtf8(Strings::RemoveDiacritics(w))];
    }
    // Multiplying instead of dividing keeps the tenth exact in integers: 36 days pass (360), 37 do
    // not (370).
    for (const auto& [c, n] : centres) EXPECT_LE(n * 10, 366u) << c;
    for (const auto& [w, n] : lists) EXPECT_LE(n * 10, 366u) << w;
    // Small and large days are mixed over the year, not gathered at one end.
    for (std::size_t from : {std::size_t{0}, std::size_t{305}}) {
        // The windows cover days 0 to 59 and 305 to 364, so the second ends just inside the 366
        // days. Each must hold a day under 35 words and one over 65, near both ends of the allowed
        // 30 to 70.
        const auto b = counts.begin() + static_cast<std::ptrdiff_t>(from), e = b + 60;
        EXPECT_LT(*std::min_element(b, e), 35u) << "days from " << from;
        EXPECT_GT(*std::max_element(b, e), 65u) << "days from " << from;
    }
    const auto faults = checkContent(built);
    // The message is evaluated only when the expectation fails, and then there is a first fault to
    // print.
    EXPECT_TRUE(faults.empty()) << faults.front().text();
}

TEST(ContentBuildTest, ADaysListKeepsThreeCliticFormsAndNoLemmaAboveAFifth)
{
    // REFUGIO with G in the centre: seven forms of "rugir", four with attached pronouns.
    const WordIndex index = WordIndex::fromWords({u"refugio", u"rugir", u"ruge", u"rugió", u"rugía", u"ruges",
                                                  u"rugiré", u"rugirlo", u"rugiole", u"rugirle", u"rugirlos", u"giro",
                                                  u"griego", u"fuego", u"ego", u"goce", u"gorro", u"gurú", u"figuro"});
    const struct {
        const char* word;
        int zipf100;
        const char* lemma;
        const char* flags;
    } forms[] = {{"rugir", 300, "rugir", "k"},  {"ruge", 250, "rugir", ""},    {"rugió", 240, "rugir", ""},
                 {"rugía", 200, "rugir", ""},   {"ruges", 150, "rugir", ""},   {"rugiré", 100, "rugir", ""},
                 {"rugirlo", 120, "rugir", "c"}, {"rugiole", 80, "rugir", "c"}, {"rugirle", 110, "rugir", "c"},
                 {"rugirlos", 90, "rugir", "c"}, {"figuro", 50, "figurar", ""}, {"refugio", 400, "refugio", "k"}};
    std::string text;
    // One form to a line, its four fields parted by tabs: word, number, lemma and flags. A form
    // without flags still has the tab before the empty field.
    for (const auto& f : forms) text += std::string(f.word) + "\t" + std::to_string(f.zipf100) + "\t" + f.lemma + "\t" + f.flags + "\n";
    BuildOptions o;
    std::string error;
    ASSERT_TRUE(readWordForms(text, o.forms, error)) << error;
    std::size_t edited = 0;
    std::vector<std::u16string> kept;
    // This call goes to the builder's own dayWords, which takes the main word, centre and options,
    // not to the helper above. It also reports through its last argument.
    for (std::size_t i : dayWords(index, indexOf(index, u"REFUGIO"), u'G', o, &edited))
        kept.push_back(index.words()[i].folded);
    // Of 18 words, the clitic forms go down to the three most common; then rugir's rarest
    // forms go until its forms are a fifth of the list or less: 3 of 15 at most.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), u"RUGIOLE"), 0);
    // The forms of rugir are found by their first three letters, which no other word in this list
    // shares.
    const std::size_t rugir = static_cast<std::size_t>(std::count_if(kept.begin(), kept.end(), [](const std::u16string& w) {
        return w.rfind(u"RUG", 0) == 0;
    }));
    // A fifth or less, multiplied out so that no rounding can hide an excess.
    EXPECT_LE(rugir * 5, kept.size());
    EXPECT_NE(std::find(kept.begin(), kept.end(), u"RUGIR"), kept.end()) << "the most common form stays";
    EXPECT_NE(std::find(kept.begin(), kept.end(), u"FIGURO"), kept.end()) << "another lemma's form stays";
    EXPECT_EQ(edited, 0u) << "no common word went";
    // The second field must be a number, so the row is refused and its line named.
    EXPECT_FALSE(readWordForms("casa\tmucho\tcasa\t\n", o.forms, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST(ContentHistoryTest, ReadsRowsByMonthAndDay)
{
    // Three ways to write a date lead to the cycle's key for that month and day: 12-25 becomes
    // 20221225. The header row and the empty line give no entry, and either line ending will do.
    // Inside quotes, commas and line breaks belong to the text and a doubled quote stands for one;
    // the spaces around 2000 are trimmed.
    std::istringstream in("date,year,text\n"
                          "2022-04-01,1939,\"Fin de la guerra, según el parte\"\n"
                          "20230105,1895,\"Dice \"\"hola\"\"\"\r\n"
                          "\n"
                          "12-25, 2000 ,\"dos\nlíneas\"\n");
    std::map<std::string, HistoryLine> out;
    std::string error;
    ASSERT_TRUE(readHistory(in, out, error)) << error;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out["20220401"].year, u"1939");
    EXPECT_EQ(out["20220401"].text, u"Fin de la guerra, según el parte");
    EXPECT_EQ(out["20230105"].text, u"Dice \"hola\"");
    EXPECT_EQ(out["20221225"].year, u"2000");
    EXPECT_EQ(out["20221225"].text, u"dos\nlíneas");
}

TEST(ContentHistoryTest, NamesTheLineOfABadRow)
{
    // A repeated day is recognised by month and day alone, so 04-01 and 2023-04-01 collide
    // although only one names a year. A quote that never closes swallows the rest of the input and
    // is reported at the line where it opens.
    const struct {
        const char* csv;
        const char* error;
    } cases[] = {
        {"2022-04-01,1939\n", "line 1: needs 3 fields (date,year,text), has 2"},
        {"04-01,1,a\n13-01,1,b\n", "line 2: date \"13-01\" does not exist"},
        {"04-31,1,a\n", "line 1: date \"04-31\" does not exist"},
        {"02-30,1,a\n", "line 1: date \"02-30\" does not exist"},
        {"1 de abril,1,a\n", "line 1: date \"1 de abril\" is not yyyy-MM-dd, yyyyMMdd or MM-dd"},
        {"04-01,1,a\n2023-04-01,2,b\n", "line 2: a second line for 1 de abril"},
        {"04-01,1,\"a\n\n04-02,2,b\n", "line 1: a quoted field is never closed"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.csv);
        std::map<std::string, HistoryLine> out;
        std::string error;
        EXPECT_FALSE(readHistory(in, out, error)) << c.csv;
        EXPECT_EQ(error, c.error) << c.csv;
    }
}

TEST(ContentCycleTest, RunsFromAprilToMarchWithTheLeapDay)
{
    const auto& keys = cycleKeys();
    ASSERT_EQ(keys.size(), 366u);
    EXPECT_EQ(keys.front(), "20220401");
    EXPECT_EQ(keys[274], "20221231");  // 275 days from April to December
    EXPECT_EQ(keys[275], "20230101");
    EXPECT_EQ(keys.back(), "20230331");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "20230228"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "20230229"), 1);
    // Keys are compared as text, and for yyyyMMdd the order of the text is the order of the dates.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // The cycle always has this key, although the year 2023 had no 29 February.
    EXPECT_EQ(cycleKeyOf(2, 29), "20230229");
    EXPECT_EQ(cycleKeyOf(2, 30), std::nullopt);
    EXPECT_EQ(previousKey(keys, "20230229"), "20230228");
    // The step back from 1 March passes over the 29th, so both 29 February and 1 March have the
    // 28th as their day before.
    EXPECT_EQ(previousKey(keys, "20230301"), "20230228");
    // The cycle is closed: before its first day comes its last.
    EXPECT_EQ(previousKey(keys, "20220401"), "20230331");
    EXPECT_EQ(previousKey(keys, "20221231"), "20221230");
    EXPECT_EQ(cycleKeyOf(3, 31), "20230331");
    EXPECT_EQ(cycleKeyOf(4, 1), "20220401");
    EXPECT_EQ(spanishDate("20230301"), "1 de marzo");
    // A key one digit short gives an empty text instead of a wrong date.
    EXPECT_EQ(spanishDate("2023031"), "");
}
