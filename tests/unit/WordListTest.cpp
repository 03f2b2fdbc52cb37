/*
 * Checks how a list of Spanish words is built from frequency lists, a spelling dictionary, a
 * morphological analyser and lists kept by hand. Small helpers turn analyser lines into the facts
 * about a word. Those facts go with the word's standing to judgeWord for a single verdict, or to
 * makeWordList for a whole list with its main words. Further tests cover the readers that supply
 * this data and the errors they report. Two tests ask the installed dictionary and analyser and
 * skip themselves when these are absent; the others work on data made in the test itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/Morphology.h"
#include "content/SpellingDictionary.h"
#include "content/WordList.h"
#include "platform/Text.h"
#include "support/TempFolder.h"

using namespace hexaletra;

namespace {

// Uses EXPECT and not ASSERT because gtest's ASSERT macros need a function that returns void. A
// line that does not parse fails the test, but the test goes on with whatever parseAnalysis left
// in the result.
Analysis analysis(const std::string& line)
{
    Analysis a;
    EXPECT_TRUE(parseAnalysis(line, a)) << line;
    return a;
}

// What the analyser says of a word in small letters and with a capital.
WordFacts facts(bool accepted, const std::string& small = "", const std::string& capital = "")
{
    WordFacts f;
    f.accepted = accepted;
    // An empty argument leaves the default Analysis in place. It must not be parsed, since
    // parseAnalysis rejects an empty line and the helper would then fail the test.
    if (!small.empty()) f.small = analysis(small);
    if (!capital.empty()) f.capital = analysis(capital);
    return f;
}

WordSources smallSources()
{
    WordSources s;
    // Names are held without accents here, while the cases ask about "garcía" and "jesús", so a
    // match needs the accents taken off the word first.
    s.names = {"garcia", "rosa", "jesus"};
    s.english = {"hope", "once", "show"};
    s.offensive = {"puta", "jodete"};  // as gatherWordFacts stores them: without accents
    s.byHand = {"are", "pipi"};
    s.addedByHand = {"meme"};
    s.namesByHand = {"luis"};
    // "cretino" stays an ordinary word of the list and is only barred from the main words, as the
    // makeWordList test below shows.
    s.notMain = {"cretino"};
    return s;
}

// The tests that start the analyser look for this file first and skip when it is missing.
const char* const analyserFile = "/usr/share/apertium/apertium-spa-cat/spa-cat.automorf.bin";

}  // namespace

// A candidate's standing: its subtitles rank, its written Zipf value, a common lemma.
WordStanding at(std::size_t rank, double zipf = 0, bool commonLemma = false)
{
    return {rank, zipf, commonLemma};
}

// Each row gives one word, its standing and its facts, and names the one verdict expected. Several
// rows would fit more than one rule and so fix which of them wins: "luis" has a common noun
// reading but is in namesByHand, and "meme" is unknown to the analyser but is in addedByHand.
TEST(WordListTest, EachRuleLeavesOutItsWordsAndKeepsTheRest)
{
    const struct {
        const char* word;
        WordStanding standing;
        WordFacts facts;
        WordVerdict expected;
    } cases[] = {
        {"casa", at(40), facts(true, "^casa/casa<n><f><sg>$"), WordVerdict::Kept},
        {"sr.", at(100), facts(true), WordVerdict::NotPlain},
        {"Madrid", at(100), facts(true), WordVerdict::NotPlain},
        {"10", at(100), facts(true), WordVerdict::NotPlain},
        {"madrid", at(300), facts(false), WordVerdict::NotInDictionary},
        {"vergüenza", at(500), facts(true, "^vergüenza/vergüenza<n><f><sg>$"), WordVerdict::Diaeresis},
        {"es", at(7), facts(true, "^es/ser<vbser><pri><p3><sg>$"), WordVerdict::Length},
        {"electroencefalografía", at(39000), facts(true), WordVerdict::Length},
        {"mmm", at(900), facts(true), WordVerdict::Abbreviation},
        // Names: in the name lists or proper nouns only, unless they have a common reading.
        {"garcía", at(800), facts(true, "^garcía/*garcía$", "^García/García<np><cog>$"), WordVerdict::Name},
        {"jesús", at(300), facts(true, "^jesús/*jesús$"), WordVerdict::Name},
        {"york", at(900), facts(true, "^york/*york$", "^York/York<np><loc>$"), WordVerdict::Name},
        {"rosa", at(1500), facts(true, "^rosa/rosa<n><f><sg>$", "^Rosa/Rosa<np><ant>/Rosa<n><f><sg>$"), WordVerdict::Kept},
        {"luis", at(700), facts(true, "^luis/luis<n><m><sg>$"), WordVerdict::Name},
        // English spellings.
        {"show", at(600), facts(true, "^show/show<n><m><sg>$"), WordVerdict::ForeignSpelling},
        {"web", at(2000), facts(true, "^web/web<n><f><sg>$"), WordVerdict::ForeignSpelling},
        {"hockey", at(5000), facts(true, "^hockey/hockey<n><m><sg>$"), WordVerdict::ForeignSpelling},
        {"rugby", at(9000), facts(true, "^rugby/rugby<n><m><sg>$"), WordVerdict::ForeignSpelling},
        {"clubs", at(9000), facts(true, "^clubs/club<n><m><pl>$"), WordVerdict::ForeignSpelling},
        {"deshacer", at(3000), facts(true, "^deshacer/deshacer<vblex><inf>$"), WordVerdict::Kept},
        {"rey", at(715), facts(true, "^rey/rey<n><m><sg>$"), WordVerdict::Kept},
        // In the English list: out only when the Spanish analyser does not know it, or added by hand.
        {"hope", at(3000), facts(true, "^hope/*hope$"), WordVerdict::EnglishWord},
        {"once", at(2000), facts(true, "^once/once<num>$"), WordVerdict::Kept},
        {"meme", at(40085, 3.9), facts(true, "^meme/*meme$"), WordVerdict::KeptByHand},
        // Three letters: only the common ones, in either list.
        {"sol", at(865), facts(true, "^sol/sol<n><m><sg>$"), WordVerdict::Kept},
        {"tez", at(35193), facts(true, "^tez/tez<n><f><sg>$"), WordVerdict::RareThreeLetter},
        {"zar", at(0, 3.51), facts(true, "^zar/zar<n><m><sg>$"), WordVerdict::Kept},
        // The blocklist and the hand lists match every spelling, with and without accents.
        {"puta", at(200), facts(true, "^puta/puta<n><f><sg>$"), WordVerdict::Offensive},
        {"jodete", at(9000), facts(true, "^jodete/*jodete$"), WordVerdict::Offensive},
        {"are", at(7588), facts(true, "^are/arar<vblex><prs><p3><sg>$"), WordVerdict::ByHand},
        {"pipi", at(20000), facts(true, "^pipi/*pipi$"), WordVerdict::ByHand},
        // Voseo is out; attached pronouns and vosotros forms only when the form is common.
        {"querés", at(5000), [] { WordFacts f = facts(true, "^querés/*querés$"); f.voseo = true; return f; }(),
         WordVerdict::Voseo},
        {"ábrala", at(25000, 2.0), facts(true, "^ábrala/abrir<vblex><imp><p3><sg>+lo<prn><enc><p3><f><sg>$"),
         WordVerdict::Clitic},
        {"dámelo", at(900), facts(true, "^dámelo/dar<vblex><imp><p2><sg>+me<prn><enc>+lo<prn><enc>$"), WordVerdict::Kept},
        {"apagad", at(30000, 1.5), facts(true, "^apagad/apagar<vblex><imp><p2><pl>$"), WordVerdict::Vosotros},
        {"sois", at(800), facts(true, "^sois/ser<vbser><pri><p2><pl>$"), WordVerdict::Kept},
        // Rare futures, conditionals, subjunctives, imperatives: out unless known well.
        {"ataré", at(39326, 1.26), facts(true, "^ataré/atar<vblex><fti><p1><sg>$"), WordVerdict::RareVerbForm},
        {"querrá", at(4000, 3.5), facts(true, "^querrá/querer<vblex><fti><p3><sg>$"), WordVerdict::Kept},
        // Written Spanish only: known well enough from writtenZipf on.
        {"etnia", at(0, 3.67), facts(true, "^etnia/etnia<n><f><sg>$"), WordVerdict::Kept},
        {"mirrado", at(0, 1.2), facts(true, "^mirrado/mirrado<adj><m><sg>$"), WordVerdict::Rare},
        // Seven distinct letters and known to a list at all: kept.
        {"fiambrera", at(0, 2.15), facts(true, "^fiambrera/fiambrera<n><f><sg>$"), WordVerdict::KeptSevenLetters},
        // An ordinary form of a common lemma; a rarer form of it is not.
        {"mimar", at(0, 2.57, true), facts(true, "^mimar/mimar<vblex><inf>$"), WordVerdict::KeptForm},
        {"mimemos", at(0, 1.1, false), facts(true, "^mimemos/mimar<vblex><prs><p1><pl>$"), WordVerdict::RareVerbForm},
    };
    const WordSources sources = smallSources();
    WordRules rules;
    // Fixed thresholds keep the rows independent of real lists. "etnia" at 3.67 lies above 2.73
    // and is kept. "mimar" at 2.57 lies below it and gets in only through its common lemma, and
    // "fiambrera" at 2.15 only through its seven distinct letters f, i, a, m, b, r, e.
    rules.writtenZipf = 2.73;
    rules.commonZipf = 3.38;
    // Verdicts are compared by name so that a failed row prints them as text, next to the word.
    for (const auto& c : cases)
        EXPECT_EQ(verdictName(judgeWord(c.word, c.standing, c.facts, sources, rules)), verdictName(c.expected)) << c.word;
}

TEST(WordListTest, TheThresholdsComeFromTheLists)
{
    WordSources sources;
    // Only the second half of these words gets a written frequency below, so the first 1,000 have
    // none that could move the median.
    for (int i = 0; i < 2000; ++i) sources.frequency.push_back("w" + std::to_string(i));
    // The subtitles' last 1,000 words are written at Zipf 2.00 to 2.99: the median is 2.50.
    for (int i = 1000; i < 2000; ++i) {
        // Runs from 2.000 to 2.999 in steps of 0.001. The two middle values are 2.499 and 2.500,
        // so a median taken as their mean (2.4995) or as the upper one both fit the tolerance used
        // below.
        const double z = 2.0 + (i - 1000) / 1000.0;
        sources.written.zipfOf["w" + std::to_string(i)] = z;
    }
    // The two halves of the written data are filled with different words: zipfOf holds only "w"
    // words and this list only "x" words. Each threshold can thus be traced to the half it came
    // from. There are 25,000 entries so that a 20,000th exists; at index 19999 its value is 6.0 -
    // 1.9999 = 4.0001.
    for (int i = 0; i < 25000; ++i) sources.written.words.push_back({"x" + std::to_string(i), 6.0 - i / 10000.0});
    const WordRules rules = chooseThresholds(sources, WordRules{});
    EXPECT_NEAR(rules.writtenZipf, 2.5, 0.001);
    EXPECT_NEAR(rules.commonZipf, 6.0 - 19999 / 10000.0, 1e-9);  // the 20,000th written word
    // A threshold that the caller has already set is left alone: 3.1 comes back unchanged,
    // although these lists would give about 2.5.
    WordRules set;
    set.writtenZipf = 3.1;
    EXPECT_EQ(chooseThresholds(sources, set).writtenZipf, 3.1);
}

TEST(WordListTest, ReadsTheWrittenFrequenciesFile)
{
    // [{"format": "cB", "version": 1}, ["de"], [], ["la", "casa"]] in msgpack.
    const std::vector<std::uint8_t> bytes = {0x94, 0x82, 0xa6, 'f', 'o', 'r', 'm', 'a', 't', 0xa2, 'c', 'B', 0xa7, 'v',
                                             'e',  'r',  's',  'i', 'o', 'n', 0x01, 0x91, 0xa2, 'd', 'e', 0x90, 0x92,
                                             0xa2, 'l',  'a',  0xa4, 'c', 'a', 's', 'a'};
    // The bytes spell an array of four: the header map, then three buckets of words, the middle
    // one empty. A word's frequency is not stored with it but follows from the position of its
    // bucket.
    WrittenFrequency w;
    std::string error;
    ASSERT_TRUE(parseWrittenFrequency(std::string(bytes.begin(), bytes.end()), w, error)) << error;
    ASSERT_EQ(w.words.size(), 3u);
    EXPECT_EQ(w.words[0].word, "de");
    // The first bucket stands for 9.0 and each later one for 0.01 less. "casa" is in the third, so
    // it gets 9.0 - 2 * 0.01 = 8.98; the empty second bucket still counts as a step.
    EXPECT_DOUBLE_EQ(w.zipf("de"), 9.0);
    EXPECT_DOUBLE_EQ(w.zipf("casa"), 8.98);
    // A word that the list does not hold reads as 0, not as an error.
    EXPECT_EQ(w.zipf("perro"), 0.0);
    EXPECT_FALSE(parseWrittenFrequency("not msgpack", w, error));
    // This is well-formed msgpack, an array of a header map and one empty bucket, so only the
    // check of the header's contents can refuse it. The message has to say so.
    const std::vector<std::uint8_t> otherHeader = {0x92, 0x81, 0xa6, 'f', 'o', 'r', 'm', 'a', 't', 0xa1, 'x', 0x90};
    EXPECT_FALSE(parseWrittenFrequency(std::string(otherHeader.begin(), otherHeader.end()), w, error));
    EXPECT_NE(error.find("header"), std::string::npos) << error;
    test::TempFolder dir;
    // A file that cannot be read must be named in the error.
    EXPECT_FALSE(readWrittenFrequency((dir / "none.gz").string(), w, error));
    EXPECT_NE(error.find("none.gz"), std::string::npos) << error;
}

// Each line is one word followed by its readings, separated by slashes; a reading that starts with
// an asterisk marks a word the analyser does not know. The flags belong to the whole line, so
// "Rosa" counts as both proper noun and common word. The imperfect "cantaba" and the forms with
// attached pronouns are known and common, yet they have no main-word reading.
TEST(WordListTest, ParsesTheAnalysersReadings)
{
    const struct {
        const char* line;
        bool known, common, proper, mainWord, clitic;
    } cases[] = {
        {"^casa/casa<n><f><sg>/casar<vblex><pri><p3><sg>$", true, true, false, true, false},
        {"^cantado/cantar<vblex><pp><m><sg>$", true, true, false, true, false},
        {"^cantar/cantar<vblex><inf>$", true, true, false, true, false},
        {"^ser/ser<vbser><inf>/ser<n><m><sg>$", true, true, false, true, false},
        {"^bien/bien<adv>/bien<preadv>$", true, true, false, true, false},
        {"^cantaba/cantar<vblex><pii><p3><sg>$", true, true, false, false, false},
        {"^hacerlo/hacer<vblex><inf>+lo<prn><enc><p3><nt>$", true, true, false, false, true},
        {"^dámelo/dar<vblex><imp><p2><sg>+me<prn><enc><p1><mf><sg>+lo<prn><enc><p3><nt>$", true, true, false, false,
         true},
        {"^York/York<np><loc>$", true, false, true, false, false},
        {"^Rosa/Rosa<np><ant>/Rosa<n><f><sg>$", true, true, true, true, false},
        {"^okay/*okay$", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Analysis a = analysis(c.line);
        EXPECT_EQ(a.known(), c.known);
        EXPECT_EQ(a.hasCommonReading(), c.common);
        EXPECT_EQ(a.hasProperNounReading(), c.proper);
        EXPECT_EQ(a.hasMainWordReading(), c.mainWord);
        // hasClitic belongs to a single reading, unlike the other checks. The test for an empty
        // list comes first because front() on an empty vector is undefined.
        EXPECT_EQ(!a.readings.empty() && a.readings.front().hasClitic(), c.clitic);
    }
    // Refused are an empty line, a word without the delimiters, one without a reading, one whose
    // closing sign is missing, and two words on one line. A line must hold exactly one analysed
    // word.
    for (const char* bad : {"", "casa", "^casa$", "^casa/casa<n>", "^a/a<n>$^b/b<n>$"}) {
        Analysis a;
        EXPECT_FALSE(parseAnalysis(bad, a)) << bad;
    }
}

TEST(WordListTest, KeepsTheMostFrequentSpellingSortsLikeSpanishAndPicksMainWords)
{
    WordSources sources = smallSources();
    // The order matters, since a word's place is its rank. The three spellings of "esta" fold to
    // the same letters, and the first of them, "está", is the one that stays.
    sources.frequency = {"está", "esta", "ésta", "caminos", "niño", "nube", "oso", "nata", "ñandú", "cantaban",
                         "sentado", "hacerlo", "cretino", "pelotas", "camión", "cuadros"};
    // One plural noun reading serves all the words that need nothing special; its surface text "x"
    // matches none of them.
    const Analysis noun = analysis("^x/x<n><m><pl>$");
    std::unordered_map<std::string, WordFacts> known;
    for (const std::string& w : sources.frequency) known[w] = WordFacts{true, noun, {}};
    // These three get verb readings to tell main words apart: the imperfect "cantaban" is out, the
    // participle "sentado" is in, and "hacerlo" is out for its attached pronoun although it has
    // seven distinct letters.
    known["cantaban"].small = analysis("^cantaban/cantar<vblex><pii><p3><pl>$");
    known["sentado"].small = analysis("^sentado/sentar<vblex><pp><m><sg>$");
    known["hacerlo"].small = analysis("^hacerlo/hacer<vblex><inf>+lo<prn><enc><p3><nt>$");
    WordRules rules;
    // The limit includes its own rank. "cuadros" also has seven distinct letters but stands 16th,
    // so it is listed without becoming a main word.
    rules.mainWordRank = 14;  // "pelotas" is the 14th word: in; later ones out
    rules.writtenZipf = 2.73;  // the written list is empty here: no threshold to choose
    const WordList list = makeWordList(sources, known, rules);

    std::vector<std::string> words;
    for (const ListedWord& w : list.words) words.push_back(w.text);
    // Accents do not affect the order, so "camión" falls between "caminos" and "cantaban". The ñ
    // is a letter of its own after n, which puts "ñandú" behind "nube" and before "oso".
    EXPECT_EQ(words, (std::vector<std::string>{"caminos", "camión", "cantaban", "cretino", "cuadros", "está", "hacerlo",
                                               "nata", "niño", "nube", "ñandú", "oso", "pelotas", "sentado"}));
    EXPECT_EQ(list.mainWords, (std::vector<std::string>{"caminos", "pelotas", "sentado"}));
    // The two are "esta" and "ésta", which lost to the more frequent "está".
    EXPECT_EQ(list.counts.at(WordVerdict::SameFold), 2u);
    // Verdicts follow the frequency order and cover dropped words too, so index 1 is the second
    // word of the input.
    EXPECT_EQ(list.verdicts[1], (std::pair<std::string, WordVerdict>{"esta", WordVerdict::SameFold}));
    EXPECT_EQ(list.verdicts.size(), sources.frequency.size());
    const auto esta = std::find_if(list.words.begin(), list.words.end(), [](const ListedWord& w) { return w.text == "está"; });
    // Must stop the test here, because the lines below dereference the iterator.
    ASSERT_NE(esta, list.words.end());
    EXPECT_EQ(esta->folded, u"ESTA");
    // Ranks count from 1, which leaves 0 free for words that the subtitles list lacks.
    EXPECT_EQ(esta->rank, 1u);
}

TEST(WordListTest, ReadsWordFilesWithCommentsAndSpaces)
{
    // A comment may start the line or follow a word. Blanks, tabs and the carriage return of a
    // Windows line end are cut off, and an empty line adds no empty word to the set.
    EXPECT_EQ(readWordSet("# a comment\nuno\n  dos   # the reason\n\n\ttres\r\n#cuatro\n"),
              (std::unordered_set<std::string>{"uno", "dos", "tres"}));
    // The ñ survives because it is a separate letter, while ü loses its dots like any accented
    // vowel.
    EXPECT_EQ(withoutAccents("jesús ñandú güero"), "jesus ñandu guero");
    // A word with ü still counts as plain; it is a separate rule that gives "vergüenza" the
    // verdict Diaeresis.
    EXPECT_TRUE(isPlainWord("pingüino"));
    EXPECT_FALSE(isPlainWord("o'clock"));
    EXPECT_FALSE(isPlainWord(""));
}

// Walks through the failures one after another, each with its own message. The folder never holds
// the name lists or the other sources, so the three calls of gatherWordFacts also show that
// commonWords.json is checked before those are missed.
TEST(WordListTest, MissingSourcesAreNamed)
{
    test::TempFolder dir;
    WordSourcePaths paths;
    paths.package = dir.str();
    WordSources sources;
    std::unordered_map<std::string, WordFacts> facts;
    std::string error;
    EXPECT_FALSE(gatherWordFacts(paths, sources, facts, error));
    EXPECT_NE(error.find(dir.str() + "/commonWords.json"), std::string::npos) << error;

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read. Opening it again further down empties it first.
    std::ofstream(dir / "commonWords.json") << R"({"not": "a list"})";
    EXPECT_FALSE(gatherWordFacts(paths, sources, facts, error));
    EXPECT_NE(error.find("is not a JSON array"), std::string::npos) << error;

    std::ofstream(dir / "commonWords.json") << R"(["casa", 7])";
    EXPECT_FALSE(gatherWordFacts(paths, sources, facts, error));
    EXPECT_NE(error.find("not a string"), std::string::npos) << error;

    // The dictionary is opened by a path without extension; the error shows that ".aff" was added
    // to it.
    EXPECT_EQ(SpellingDictionary::open((dir / "none").string(), error), nullptr);
    EXPECT_NE(error.find("none.aff"), std::string::npos) << error;
    std::vector<Analysis> out;
    EXPECT_FALSE(analyseWords((dir / "none.bin").string(), {"casa"}, out, error));
    EXPECT_NE(error.find("none.bin"), std::string::npos) << error;
}

// A frequency list in decomposed form: its words are read composed, so the rules see
// plain words (before, every accented word and every ñ was "not a plain word").
TEST(WordListTest, ADecomposedFrequencyListIsReadComposed)
{
    std::string error;
    if (!SpellingDictionary::open("/usr/share/hunspell/es_ES", error) || !std::filesystem::exists(analyserFile))
        GTEST_SKIP() << "needs hunspell-es, libhunspell and apertium-spa-cat: " << error;
    test::TempFolder dir;
    // The escapes are the UTF-8 bytes of the combining tilde and acute accent, each after its base
    // letter. A hex escape takes in every hex digit that follows, so these strings work only
    // because the next letters, o and n, are not hex digits.
    std::ofstream(dir / "commonWords.json") << "[\"nin\xcc\x83o\", \"camio\xcc\x81n\", \"casa\", \"o'clock\"]";
    // The name lists are empty but must exist for the sources to load, and no word can then be
    // dropped for being in them.
    std::ofstream(dir / "firstnames.json") << "[]";
    std::ofstream(dir / "lastnames.json") << "[]";
    // An empty written list, [{"format": "cB", "version": 1}] in msgpack (zlib reads a file
    // that is not compressed as it is).
    const std::vector<std::uint8_t> written = {0x91, 0x82, 0xa6, 'f', 'o', 'r', 'm', 'a', 't', 0xa2, 'c',
                                               'B',  0xa7, 'v',  'e', 'r', 's', 'i', 'o', 'n', 0x01};
    std::ofstream(dir / "written.msgpack", std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    WordSourcePaths paths;
    paths.package = dir.str();
    paths.written = (dir / "written.msgpack").string();
    // The paths of the hand lists are relative, so they are put under the source folder to make
    // the test independent of the directory it is run from.
    for (std::string* p : {&paths.offensive, &paths.byHand, &paths.addedByHand, &paths.namesByHand, &paths.notMain})
        *p = std::string(HEXALETRA_SOURCE_DIR) + "/" + *p;
    WordSources sources;
    std::unordered_map<std::string, WordFacts> facts;
    ASSERT_TRUE(gatherWordFacts(paths, sources, facts, error)) << error;
    EXPECT_EQ(sources.frequency, (std::vector<std::string>{"niño", "camión", "casa", "o'clock"}));
    const WordList list = makeWordList(sources, facts, WordRules{});
    ASSERT_EQ(list.verdicts.size(), 4u);
    EXPECT_EQ(list.verdicts[0].second, WordVerdict::Kept);
    EXPECT_EQ(list.verdicts[1].second, WordVerdict::Kept);
    // Only "o'clock" may be counted. If the words stayed decomposed, "niño" and "camión" would
    // land here as well.
    EXPECT_EQ(list.counts.at(WordVerdict::NotPlain), 1u);
}

// Runs against the real installed data, so it asks only about a few basic words.
TEST(WordListTest, TheInstalledDictionaryAndAnalyserAnswerWordByWord)
{
    std::string error;
    const auto dictionary = SpellingDictionary::open("/usr/share/hunspell/es_ES", error);
    if (!dictionary || !std::filesystem::exists(analyserFile))
        GTEST_SKIP() << "needs hunspell-es, libhunspell and apertium-spa-cat: " << error;
    EXPECT_TRUE(dictionary->accepts("casas"));
    EXPECT_TRUE(dictionary->accepts("tenía"));
    EXPECT_FALSE(dictionary->accepts("madrid"));  // only "Madrid" is listed
    EXPECT_FALSE(dictionary->accepts("xyzzy"));

    std::vector<Analysis> out;
    ASSERT_TRUE(analyseWords(analyserFile, {"casas", "York", "okay", "dámelo", "niño"}, out, error)) << error;
    // There is one answer per word, in the order asked, unknown words included: "okay" keeps its
    // place at index 2. The size is asserted first because the lines below index into the result.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_TRUE(out[0].hasMainWordReading());
    EXPECT_TRUE(out[1].hasProperNounReading());
    EXPECT_FALSE(out[1].hasCommonReading());
    EXPECT_FALSE(out[2].known());
    EXPECT_FALSE(out[3].hasMainWordReading());
    EXPECT_TRUE(out[4].hasMainWordReading());

    // Characters of the analyser's stream format never reach it.
    EXPECT_FALSE(analyseWords(analyserFile, {"casa", "a^b"}, out, error));
    // One such word makes the whole call fail, even though "casa" beside it is fine, and the error
    // names the word at fault. The caret opens a word in the analyser's stream, so it would upset
    // the matching of answers to words.
    EXPECT_NE(error.find("a^b"), std::string::npos) << error;
}
