// A frame of a long word list: the engine's step, then the walk a drawing backend makes
// over the shown objects, asking the layout for every rectangle. The list is the game's
// own (three words a row in a scrolling grid, each row a chip with a label), with 1,000
// and 10,000 words; the day record allows 1,000.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameSceneParts.h"
#include "engine/HeadlessDriver.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

float walk(const Engine& engine, const SceneObject& obj)
{
    if (!obj.activeSelf()) return 0.0f;
    const Rect r = engine.rectOf(obj);
    float sum = r.x + r.y;
    for (const auto& child : obj.children()) sum += walk(engine, *child);
    return sum;
}

void BM_WordListFrame(benchmark::State& state)
{
    test::TestServices s;
    HeadlessDriver driver(s.services);
    const auto words = static_cast<int>(state.range(0));
    driver.engine().registerScene("List", [words](Engine& e, SceneObject& root) {
        SceneObject* view = scene::place(&root, "WordsView", 0, 0, 960, 1200);
        SceneObject* content = scene::wordList(view, "WordsContent", 320.0f);
        SceneObject* holder = root.addChild("Templates");
        holder->setActive(false);
        SceneObject* row = scene::wordRow(holder, "WordRow", 320.0f, scene::kChip);
        for (int i = 0; i < words; ++i) e.instantiate(*row, content)->child(0)->label()->setText(u"---");
        content->rect.setOffsetMin({30.0f, -36.0f * static_cast<float>(words)});
    });
    driver.load("List");
    for (auto _ : state) {
        driver.step();
        benchmark::DoNotOptimize(walk(driver.engine(), driver.engine().root()));
    }
}
BENCHMARK(BM_WordListFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
