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
    if (!small.empty()) f.small = analysis(small);
    if (!capital.empty()) f.capital = analysis(capital);
    return f;
}

WordSources smallSources()
{
    WordSources s;
    s.names = {"garcia", "rosa", "jesus"};
    s.english = {"hope", "once", "show"};
    s.offensive = {"puta"};
    s.byHand = {"are"};
    s.namesByHand = {"luis"};
    s.notMain = {"cretino"};
    return s;
}

const char* const analyserFile = "/usr/share/apertium/apertium-spa-cat/spa-cat.automorf.bin";

}  // namespace

TEST(WordListTest, EachRuleLeavesOutItsWordsAndKeepsTheRest)
{
    const struct {
        const char* word;
        std::size_t rank;
        WordFacts facts;
        WordVerdict expected;
    } cases[] = {
        {"casa", 40, facts(true, "^casa/casa<n><f><sg>$"), WordVerdict::Kept},
        {"sr.", 100, facts(true), WordVerdict::NotPlain},
        {"Madrid", 100, facts(true), WordVerdict::NotPlain},
        {"10", 100, facts(true), WordVerdict::NotPlain},
        {"madrid", 300, facts(false), WordVerdict::NotInDictionary},
        {"vergüenza", 500, facts(true, "^vergüenza/vergüenza<n><f><sg>$"), WordVerdict::Diaeresis},
        {"es", 7, facts(true, "^es/ser<vbser><pri><p3><sg>$"), WordVerdict::Length},
        {"electroencefalografía", 39000, facts(true), WordVerdict::Length},
        {"mmm", 900, facts(true), WordVerdict::Abbreviation},
        // Names: in the name lists or proper nouns only, unless they have a common reading.
        {"garcía", 800, facts(true, "^garcía/*garcía$", "^García/García<np><cog>$"), WordVerdict::Name},
        {"jesús", 300, facts(true, "^jesús/*jesús$"), WordVerdict::Name},
        {"york", 900, facts(true, "^york/*york$", "^York/York<np><loc>$"), WordVerdict::Name},
        {"rosa", 1500, facts(true, "^rosa/rosa<n><f><sg>$", "^Rosa/Rosa<np><ant>/Rosa<n><f><sg>$"), WordVerdict::Kept},
        {"luis", 700, facts(true, "^luis/luis<n><m><sg>$"), WordVerdict::Name},
        // English spellings.
        {"show", 600, facts(true, "^show/show<n><m><sg>$"), WordVerdict::ForeignSpelling},
        {"web", 2000, facts(true, "^web/web<n><f><sg>$"), WordVerdict::ForeignSpelling},
        {"hockey", 5000, facts(true, "^hockey/hockey<n><m><sg>$"), WordVerdict::ForeignSpelling},
        {"rugby", 9000, facts(true, "^rugby/rugby<n><m><sg>$"), WordVerdict::ForeignSpelling},
        {"clubs", 9000, facts(true, "^clubs/club<n><m><pl>$"), WordVerdict::ForeignSpelling},
        {"deshacer", 3000, facts(true, "^deshacer/deshacer<vblex><inf>$"), WordVerdict::Kept},
        {"rey", 715, facts(true, "^rey/rey<n><m><sg>$"), WordVerdict::Kept},
        // In the English list: out only when the Spanish analyser does not know it.
        {"hope", 3000, facts(true, "^hope/*hope$"), WordVerdict::EnglishWord},
        {"once", 2000, facts(true, "^once/once<num>$"), WordVerdict::Kept},
        // Three letters: only the frequent ones.
        {"sol", 865, facts(true, "^sol/sol<n><m><sg>$"), WordVerdict::Kept},
        {"tez", 35193, facts(true, "^tez/tez<n><f><sg>$"), WordVerdict::RareThreeLetter},
        {"puta", 200, facts(true, "^puta/puta<n><f><sg>$"), WordVerdict::Offensive},
        {"are", 7588, facts(true, "^are/arar<vblex><prs><p3><sg>$"), WordVerdict::ByHand},
    };
    const WordSources sources = smallSources();
    const WordRules rules;
    for (const auto& c : cases)
        EXPECT_EQ(verdictName(judgeWord(c.word, c.rank, c.facts, sources, rules)), verdictName(c.expected)) << c.word;
}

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
        EXPECT_EQ(!a.readings.empty() && a.readings.front().hasClitic(), c.clitic);
    }
    for (const char* bad : {"", "casa", "^casa$", "^casa/casa<n>", "^a/a<n>$^b/b<n>$"}) {
        Analysis a;
        EXPECT_FALSE(parseAnalysis(bad, a)) << bad;
    }
}

TEST(WordListTest, KeepsTheMostFrequentSpellingSortsLikeSpanishAndPicksMainWords)
{
    WordSources sources = smallSources();
    sources.frequency = {"está", "esta", "ésta", "caminos", "niño", "nube", "oso", "nata", "ñandú", "cantaban",
                         "sentado", "hacerlo", "cretino", "pelotas", "camión", "cuadros"};
    const Analysis noun = analysis("^x/x<n><m><pl>$");
    std::unordered_map<std::string, WordFacts> known;
    for (const std::string& w : sources.frequency) known[w] = WordFacts{true, noun, {}};
    known["cantaban"].small = analysis("^cantaban/cantar<vblex><pii><p3><pl>$");
    known["sentado"].small = analysis("^sentado/sentar<vblex><pp><m><sg>$");
    known["hacerlo"].small = analysis("^hacerlo/hacer<vblex><inf>+lo<prn><enc><p3><nt>$");
    WordRules rules;
    rules.mainWordRank = 14;  // "pelotas" is the 14th word: in; later ones out
    const WordList list = makeWordList(sources, known, rules);

    std::vector<std::string> words;
    for (const ListedWord& w : list.words) words.push_back(w.text);
    EXPECT_EQ(words, (std::vector<std::string>{"caminos", "camión", "cantaban", "cretino", "cuadros", "está", "hacerlo",
                                               "nata", "niño", "nube", "ñandú", "oso", "pelotas", "sentado"}));
    EXPECT_EQ(list.mainWords, (std::vector<std::string>{"caminos", "pelotas", "sentado"}));
    EXPECT_EQ(list.counts.at(WordVerdict::SameFold), 2u);
    EXPECT_EQ(list.verdicts[1], (std::pair<std::string, WordVerdict>{"esta", WordVerdict::SameFold}));
    EXPECT_EQ(list.verdicts.size(), sources.frequency.size());
    const auto esta = std::find_if(list.words.begin(), list.words.end(), [](const ListedWord& w) { return w.text == "está"; });
    ASSERT_NE(esta, list.words.end());
    EXPECT_EQ(esta->folded, u"ESTA");
    EXPECT_EQ(esta->rank, 1u);
}

TEST(WordListTest, ReadsWordFilesWithCommentsAndSpaces)
{
    EXPECT_EQ(readWordSet("# a comment\nuno\n  dos   # the reason\n\n\ttres\r\n#cuatro\n"),
              (std::unordered_set<std::string>{"uno", "dos", "tres"}));
    EXPECT_EQ(withoutAccents("jesús ñandú güero"), "jesus ñandu guero");
    EXPECT_TRUE(isPlainWord("pingüino"));
    EXPECT_FALSE(isPlainWord("o'clock"));
    EXPECT_FALSE(isPlainWord(""));
}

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

    std::ofstream(dir / "commonWords.json") << R"({"not": "a list"})";
    EXPECT_FALSE(gatherWordFacts(paths, sources, facts, error));
    EXPECT_NE(error.find("is not a JSON array"), std::string::npos) << error;

    std::ofstream(dir / "commonWords.json") << R"(["casa", 7])";
    EXPECT_FALSE(gatherWordFacts(paths, sources, facts, error));
    EXPECT_NE(error.find("not a string"), std::string::npos) << error;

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
    std::ofstream(dir / "commonWords.json") << "[\"nin\xcc\x83o\", \"camio\xcc\x81n\", \"casa\", \"o'clock\"]";
    std::ofstream(dir / "firstnames.json") << "[]";
    std::ofstream(dir / "lastnames.json") << "[]";
    WordSourcePaths paths;
    paths.package = dir.str();
    for (std::string* p : {&paths.offensive, &paths.byHand, &paths.namesByHand, &paths.notMain})
        *p = std::string(HEXALETRA_SOURCE_DIR) + "/" + *p;
    WordSources sources;
    std::unordered_map<std::string, WordFacts> facts;
    ASSERT_TRUE(gatherWordFacts(paths, sources, facts, error)) << error;
    EXPECT_EQ(sources.frequency, (std::vector<std::string>{"niño", "camión", "casa", "o'clock"}));
    const WordList list = makeWordList(sources, facts, WordRules{});
    ASSERT_EQ(list.verdicts.size(), 4u);
    EXPECT_EQ(list.verdicts[0].second, WordVerdict::Kept);
    EXPECT_EQ(list.verdicts[1].second, WordVerdict::Kept);
    EXPECT_EQ(list.counts.at(WordVerdict::NotPlain), 1u);
}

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
    ASSERT_EQ(out.size(), 5u);
    EXPECT_TRUE(out[0].hasMainWordReading());
    EXPECT_TRUE(out[1].hasProperNounReading());
    EXPECT_FALSE(out[1].hasCommonReading());
    EXPECT_FALSE(out[2].known());
    EXPECT_FALSE(out[3].hasMainWordReading());
    EXPECT_TRUE(out[4].hasMainWordReading());

    // Characters of the analyser's stream format never reach it.
    EXPECT_FALSE(analyseWords(analyserFile, {"casa", "a^b"}, out, error));
    EXPECT_NE(error.find("a^b"), std::string::npos) << error;
}
