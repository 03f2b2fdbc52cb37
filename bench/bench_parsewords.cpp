// Building the day's puzzle from a day record with a 90-word list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/HeadlessDriver.h"
#include "startup/ParseWords.h"
#include "support/Doubles.h"
#include "support/PuzzleScene.h"

using namespace hexaletra;

namespace {

// 89 words besides the main word, written as a day record holds them: lower case,
// blanks after the commas, some accented.
std::u16string diccio()
{
    const std::u16string stems[] = {u"ri", u"tre", u"cier", u"cor", u"tri", u"tor", u"secre", u"ris", u"ot",
                                    u"rec", u"cri", u"esc"};
    const std::u16string ends[] = {u"o", u"ós", u"es", u"ito", u"to", u"ció", u"co", u"té"};
    std::u16string text;
    int n = 0;
    // The 12 stems and 8 endings give 96 pairs, enough for 89 words: the text ends with the first
    // ending of the last stem, "esco" (11 x 8 + 1).
    for (const auto& s : stems)
        for (const auto& e : ends) {
            if (n == 89) return text;
            // Counts the word and puts the separator before all but the first, so the text has no
            // trailing comma.
            if (n++) text += u", ";
            text += s + e;
        }
    return text;
}

void BM_InitData(benchmark::State& state)
{
    test::TestServices s;
    HeadlessDriver driver(s.services);
    test::PuzzleScene scene;
    // The callback fills the local scene, so its members can be used only after the load below.
    driver.engine().registerScene("Game", [&](Engine&, SceneObject& root) { scene = test::PuzzleScene::build(root); });
    driver.load("Game");
    DayData day;
    day.YEAR = u"1605";
    day.HISTORY = u"Se publica la primera parte del Quijote.";
    day.MAINLETTER = u"r";
    day.MAINWORD = u"escrito";
    day.DICCIO = diccio();
    day.YESTERDAY = diccio();
    day.YESTERDAYMAIN = u"escrito";
    day.YLETTER = u"r";
    scene.copyDay(day);
    // One flag for each of the 90 words, main word included; every third is set, 30 in all.
    std::vector<int32_t> flags(90, 0);
    for (std::size_t i = 0; i < flags.size(); i += 3) flags[i] = 1;
    scene.setFlags(flags);
    ParseWords* parse = scene.parse;

    for (auto _ : state) {
        parse->initData();
        benchmark::DoNotOptimize(parse->words().data());
    }
    // Checked after the last rebuild, so a list that grew from call to call would fail too.
    if (parse->totalWords() != 90) state.SkipWithError("the list does not hold 90 words");
    // Items are words, so the reported rate is words per second.
    state.SetItemsProcessed(state.iterations() * parse->totalWords());
}
BENCHMARK(BM_InitData);

}  // namespace
