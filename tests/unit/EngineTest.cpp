/*
 * Drives the engine frame by frame and checks routines, tweens, scene loads, layout, input, a few
 * configuration constants and the forecast of the next change. The fixture tests load a scene with
 * two recording components on a headless driver whose frame lasts 0.1 s, so a number of steps
 * converts directly into game time. A test starts something, steps the driver, then compares
 * traces, counters or rectangles with values worked out by hand. Layout tests query a bare engine
 * without running a frame. Static members and file-level variables outlive a test, so the tests
 * that use them reset or set them first.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "puzzle/PuzzleRules.h"
#include "startup/Config.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// A component whose routines record what they did.
class Probe : public Component {
public:
    // Entries are appended in execution order, so the length shows how far a routine has come and
    // the content shows who ran.
    std::vector<std::string> trace;
    int steps = 0;
    int firstRuns = 0;
    // Kept apart from firstRuns because creation is reported even on a hidden object, while the
    // first run waits until the object is shown.
    bool createdSeen = false;
    void created() override { createdSeen = true; }
    void firstRun() override { ++firstRuns; }
    void step(float) override { ++steps; }

    // The tag is taken by value on purpose: a coroutine keeps its own copy of a value parameter
    // across suspension, whereas a reference to the caller's temporary string would dangle after
    // the first wait.
    Routine Waiter(std::string tag, float seconds)
    {
        trace.push_back(tag + ":begin");
        co_await wait(seconds);
        trace.push_back(tag + ":end");
    }
    // Uses two different kinds of wait, so the trace tells a resume at the next frame (f1) from
    // one after that frame's drawing (f2).
    Routine Framer()
    {
        trace.push_back("f0");
        co_await nextFrame();
        trace.push_back("f1");
        co_await endOfFrame();
        trace.push_back("f2");
    }
    // Has no end of its own. It writes its tag before waiting, so starting it gives one entry at
    // once and then one per second of game time.
    Routine Forever(std::string tag)
    {
        for (;;) {
            trace.push_back(tag);
            co_await wait(1.0f);
        }
    }
};

// Member order matters: the driver is built from the services, so these must be declared first
// and, by reverse destruction, outlive it. The two pointers are borrowed from the scene and hold
// good only while that scene is loaded.
struct EngineFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.1f};
    Probe* probe = nullptr;
    Probe* other = nullptr;
    void SetUp() override
    {
        // Registering only stores the builder; the load below runs it, which is what fills probe
        // and other before a test body begins.
        driver.engine().registerScene("Test", [this](Engine&, SceneObject& root) {
            probe = root.addChild("probe")->addComponent<Probe>();
            other = root.addChild("other")->addComponent<Probe>();
        });
        driver.load("Test");
    }
};

}  // namespace

TEST_F(EngineFixture, RoutineFirstStepRunsInsideTheStartingCall)
{
    // No frame is stepped between the start and the checks, so the first entry can only come from
    // the starting call itself.
    probe->start(probe->Waiter("a", 0.5f));
    ASSERT_EQ(probe->trace.size(), 1u);
    EXPECT_EQ(probe->trace[0], "a:begin");
}

TEST_F(EngineFixture, WaitsFollowScaledTime)
{
    // The wait begins between frames, so the very next step already counts in full: four steps
    // leave 0.1 s to go and the fifth ends it.
    probe->start(probe->Waiter("a", 0.5f));
    driver.steps(4);  // 0.4 s
    EXPECT_EQ(probe->trace.size(), 1u);
    driver.step();  // 0.5 s
    ASSERT_EQ(probe->trace.size(), 2u);
    EXPECT_EQ(probe->trace[1], "a:end");
}

TEST_F(EngineFixture, TimeScaleZeroFreezesWaits)
{
    probe->start(probe->Waiter("a", 0.2f));
    // Scaling is changed after the wait has begun, so this covers a pending wait, not just new
    // ones. Fifty frames would be 5 s at normal speed, far beyond the 0.2 s asked for.
    driver.engine().setTimeScale(0.0f);
    driver.steps(50);
    EXPECT_EQ(probe->trace.size(), 1u);
    driver.engine().setTimeScale(1.0f);
    // Two frames make up exactly the 0.2 s wait, which starts counting again once the scale is
    // back at 1.
    driver.steps(2);
    EXPECT_EQ(probe->trace.size(), 2u);
}

TEST_F(EngineFixture, NextFrameAndEndOfFrameWaits)
{
    std::vector<std::string> order;
    // Records how long the trace is at the moment of drawing. The callback holds a reference to a
    // local and the driver outlives this test body, so no frame may run after the body ends.
    driver.engine().onDraw = [&] { order.push_back("draw:" + std::to_string(probe->trace.size())); };
    probe->start(probe->Framer());
    EXPECT_EQ(probe->trace, (std::vector<std::string>{"f0"}));
    driver.step();
    // Resumed in the frame after the start, then again after that frame's drawing.
    EXPECT_EQ(probe->trace, (std::vector<std::string>{"f0", "f1", "f2"}));
    // A length of 2 at drawing time means f0 and f1 were already written and f2 was not, which
    // places the end-of-frame resume after the draw.
    EXPECT_EQ(order, (std::vector<std::string>{"draw:2"}));
}

TEST_F(EngineFixture, StopByNameStopsEveryRoutineOfThatNameOnThatComponentOnly)
{
    // Three contrasts are set up: two routines sharing a name, one with another name on the same
    // component, and one with the shared name on a different component. Only the first pair may
    // stop.
    probe->start("DoWork", probe->Forever("p1"));
    probe->start("DoWork", probe->Forever("p2"));
    probe->start("Other", probe->Forever("p3"));
    other->start("DoWork", other->Forever("o1"));
    EXPECT_EQ(probe->running("DoWork"), 2);
    probe->stop("DoWork");
    EXPECT_EQ(probe->running("DoWork"), 0);
    // Starting the routines already wrote one tag apiece, so the traces are emptied to count just
    // what the survivors write from here on.
    probe->trace.clear();
    other->trace.clear();
    // Long enough for one wait of a second and too short for a second one, so a survivor adds
    // exactly one entry.
    driver.run(1.05f);
    EXPECT_EQ(probe->trace, (std::vector<std::string>{"p3"}));
    EXPECT_EQ(other->trace, (std::vector<std::string>{"o1"}));
}

TEST_F(EngineFixture, ComponentsOnHiddenObjectsWaitForTheirFirstRun)
{
    auto* hidden = driver.engine().root().addChild("hidden");
    // Hiding comes before the component is added; on a visible object the first run would no
    // longer be held back by the hidden state.
    hidden->setActive(false);
    auto* p = hidden->addComponent<Probe>();
    EXPECT_TRUE(p->createdSeen);
    driver.steps(3);
    EXPECT_EQ(p->firstRuns, 0);
    EXPECT_EQ(p->steps, 0);
    hidden->setActive(true);
    // Two frames give one first run and two steps, so the frame that does the first run also steps
    // the component.
    driver.steps(2);
    EXPECT_EQ(p->firstRuns, 1);
    EXPECT_EQ(p->steps, 2);
}

TEST_F(EngineFixture, AResultWaitResumesWhenTheServiceAnswers)
{
    std::string seen;
    struct Fetcher : Component {
        std::string* out = nullptr;
        Routine Get()
        {
            // The lambda receives a completion callback and hands it to the HTTP service; whatever
            // the service passes to it becomes r when the routine resumes.
            auto r = co_await awaitResult<HttpResult>([this](auto done) { services().http->get("http://x/t", done); });
            *out = r.ok ? r.body : "error:" + r.error;
        }
    };
    s.http.pages["http://x/t"] = HttpResult{true, "", 200, "hola"};
    auto* f = driver.engine().root().addChild("f")->addComponent<Fetcher>();
    f->out = &seen;
    f->start(f->Get());
    // Still empty because the fake service does not answer inside the request, so the routine is
    // suspended here.
    EXPECT_EQ(seen, "");
    driver.step();  // the answer is delivered at the start of the frame, the routine resumes in it
    EXPECT_EQ(seen, "hola");
}

// Tweens -------------------------------------------------------------------------------

TEST(EaseTest, CurvesMatchTheirFormulasAtSamplePoints)
{
    // Both ends are included because the exponential curves need special values there; the inner
    // points fall on both sides of the halfway switch of the in-out curve.
    const float pts[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};
    // Reference formula in two halves. Time is doubled, and below 1 the first half applies;
    // otherwise it is shifted by 2 and the mirrored half applies. For t = 0.1 the doubled time is
    // 0.2, giving 0.5 * 0.04 * (3.595 * 0.2 - 2.595), about -0.0375; t = 0.9 gives about 1.0375.
    auto backInOut = [](float t) {
        const float s = 1.70158f * 1.525f;
        t *= 2;
        if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
        t -= 2;
        return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    };
    for (float t : pts) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(ease(Ease::Linear, t), t);
        EXPECT_FLOAT_EQ(ease(Ease::OutQuad, t), 1 - (1 - t) * (1 - t));
        EXPECT_FLOAT_EQ(ease(Ease::InQuad, t), t * t);
        EXPECT_NEAR(ease(Ease::InOutBack, t), backInOut(t), 1e-5);
        // The bare formula stops at 1 - 2^-10, about 0.99902, when t is 1, so the end point must
        // be forced to 1. The curve below has the same gap at its start, where 2^-10 would stand
        // in place of 0.
        EXPECT_NEAR(ease(Ease::OutExpo, t), t == 1.0f ? 1.0f : 1 - std::pow(2.0f, -10 * t), 1e-6);
        EXPECT_NEAR(ease(Ease::InExpo, t), t == 0.0f ? 0.0f : std::pow(2.0f, 10 * (t - 1)), 1e-6);
    }
    EXPECT_LT(ease(Ease::InOutBack, 0.1f), 0.0f);  // backs off before it goes
    EXPECT_GT(ease(Ease::InOutBack, 0.9f), 1.0f);  // overshoots before it lands
}

TEST_F(EngineFixture, TweenEndsExactlyOnItsTargetAndCompletesOnceInItsLastFrame)
{
    SceneObject* o = driver.engine().root().addChild("o");
    o->addGroup().alpha = 1.0f;
    int completions = 0;
    unsigned long long completedFrame = 0;
    driver.engine().tweens().opacity(o, 0.0f, 0.3f).onComplete([&] {
        ++completions;
        completedFrame = driver.engine().frameCount();
    });
    // Taken after the tween is made but before any step, so a 0.3 s tween must complete three
    // frames later, in the frame that also writes its final value.
    const auto startFrame = driver.engine().frameCount();
    driver.steps(2);
    EXPECT_GT(o->group()->alpha, 0.0f);
    EXPECT_EQ(completions, 0);
    driver.step();
    // Compared exactly, not within a tolerance: the last frame must write the target itself, not
    // the result of accumulated float steps.
    EXPECT_EQ(o->group()->alpha, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedFrame, startFrame + 3);
    driver.steps(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(EngineFixture, TweenFollowsItsEasingAndDelay)
{
    SceneObject* o = driver.engine().root().addChild("o");
    // The delay takes the first five frames and leaves the value untouched. The following five
    // cover 0.5 s of the 1 s linear move, hence 50 of 100.
    driver.engine().tweens().localMoveY(o, 100.0f, 1.0f).ease(Ease::Linear).delay(0.5f);
    driver.steps(5);
    EXPECT_FLOAT_EQ(o->rect.anchoredPosition.y, 0.0f);
    driver.steps(5);  // half way
    EXPECT_NEAR(o->rect.anchoredPosition.y, 50.0f, 1e-3);
    driver.engine().tweens().localMoveY(o, 0.0f, 0.0f);
}

TEST_F(EngineFixture, EndlessPingPongTurnsBackAtBothEnds)
{
    SceneObject* o = driver.engine().root().addChild("o");
    // One leg lasts four frames and changes the scale by 0.025 per frame. From 1.0 it reaches 1.1
    // after four, is back at 1.05 after six, at 1.0 after eight and out at 1.05 after ten.
    driver.engine().tweens().scale(o, {1.1f, 1.1f, 1.1f}, 0.4f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    driver.steps(4);
    EXPECT_NEAR(o->rect.localScale.x, 1.1f, 1e-5);
    driver.steps(2);
    EXPECT_NEAR(o->rect.localScale.x, 1.05f, 1e-5);  // on its way back
    driver.steps(2);
    EXPECT_NEAR(o->rect.localScale.x, 1.0f, 1e-5);
    driver.steps(2);
    EXPECT_NEAR(o->rect.localScale.x, 1.05f, 1e-5);  // and out again
    // Another 200 frames are 20 s, or fifty legs; the bounds check that rounding does not drift
    // the scale out of its range over many turns.
    driver.steps(200);
    EXPECT_GE(o->rect.localScale.x, 1.0f - 1e-5);
    EXPECT_LE(o->rect.localScale.x, 1.1f + 1e-5);
    // A loop count of -1 never finishes, so the tween is still registered after all those frames.
    EXPECT_EQ(driver.engine().tweens().activeCount(), 1u);
}

TEST_F(EngineFixture, OverlappingTweensOnOnePropertyBothRun)
{
    SceneObject* o = driver.engine().root().addChild("o");
    o->addGroup().alpha = 0.0f;
    int done = 0;
    // Starting the second tween must not cancel the first: both completions are expected, after
    // two and four frames. The longer one is alone in the last two frames, so its target of 0.5 is
    // the final value.
    driver.engine().tweens().opacity(o, 1.0f, 0.2f).onComplete([&] { ++done; });
    driver.engine().tweens().opacity(o, 0.5f, 0.4f).onComplete([&] { ++done; });
    driver.steps(2);
    EXPECT_EQ(done, 1);
    driver.steps(2);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(o->group()->alpha, 0.5f);
}

TEST_F(EngineFixture, RelativeTurnOf360IsAFullTurn)
{
    SceneObject* o = driver.engine().root().addChild("o");
    o->rect.rotationZ = 30.0f;
    // The turn is added to the present angle instead of being reduced to the shortest way: 120
    // degrees per frame give 30 + 120 = 150, and the end is 390, not wrapped back to 30.
    driver.engine().tweens().rotateBy(o, 360.0f, 0.3f).ease(Ease::Linear);
    driver.steps(1);
    EXPECT_NEAR(o->rect.rotationZ, 150.0f, 1e-3);
    driver.steps(2);
    EXPECT_NEAR(o->rect.rotationZ, 390.0f, 1e-3);
}

TEST_F(EngineFixture, SequencePlaysInOrderAndCompletesOnce)
{
    SceneObject* o = driver.engine().root().addChild("o");
    auto& tw = driver.engine().tweens();
    int done = 0;
    auto& seq = tw.sequence();
    // Both scalings are created before any frame runs. Being appended makes the second wait for
    // the first; each takes two frames, so the third frame is already on the way down and the
    // fourth completes the whole sequence.
    seq.append(tw.scale(o, {1.5f, 1.5f, 1.5f}, 0.2f)).append(tw.scale(o, {1, 1, 1}, 0.2f)).onComplete([&] { ++done; });
    driver.steps(2);
    EXPECT_NEAR(o->rect.localScale.x, 1.5f, 1e-5);
    driver.steps(1);
    EXPECT_LT(o->rect.localScale.x, 1.5f);
    EXPECT_EQ(done, 0);
    driver.steps(1);
    EXPECT_FLOAT_EQ(o->rect.localScale.x, 1.0f);
    EXPECT_EQ(done, 1);
    driver.steps(3);
    EXPECT_EQ(done, 1);
}

TEST_F(EngineFixture, LoopCountPlaysThatManyTimes)
{
    SceneObject* o = driver.engine().root().addChild("o");
    int done = 0;
    // Three legs of 0.2 s run out, back and out again, six frames in total. After five frames the
    // third leg is half done, so completion must not be reported yet.
    driver.engine().tweens().localMoveY(o, 10.0f, 0.2f).ease(Ease::Linear).loops(3, LoopType::Yoyo).onComplete([&] {
        ++done;
    });
    driver.steps(5);
    EXPECT_EQ(done, 0);
    driver.steps(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(o->rect.anchoredPosition.y, 10.0f);  // odd count ends forwards
}

// Reduced motion: a move lands on its target in its first frame (and completes there),
// pulses and shakes leave their object where it stands, fades still take their time, and
// with only the stilled pulses left nothing counts as moving, so a loop may rest.
TEST_F(EngineFixture, ReducedMotionLandsMovesStillsPulsesAndKeepsFades)
{
    Tweens& tweens = driver.engine().tweens();
    // Switched on before the tweens are created, so they live their whole life under reduced
    // motion.
    tweens.setReducedMotion(true);
    SceneObject* slide = driver.engine().root().addChild("slide");
    slide->rect.anchoredPosition.y = -1920.0f;
    SceneObject* pulse = driver.engine().root().addChild("pulse");
    SceneObject* shake = driver.engine().root().addChild("shake");
    SceneObject* fade = driver.engine().root().addChild("fade");
    fade->addGroup();
    int arrived = 0, shaken = 0;
    tweens.localMoveY(slide, 0.0f, 0.5f).ease(Ease::OutExpo).onComplete([&] { ++arrived; });
    tweens.scale(pulse, {1.1f, 1.1f, 1.1f}, 0.4f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    // Four legs of 0.05 s add up to the two frames stepped below. The object stays where it is,
    // yet completion must still be reported, since callers may wait for it.
    tweens.localMove(shake, {18.0f, 0.0f, 0.0f}, 0.05f).loops(4, LoopType::Yoyo).onComplete([&] { ++shaken; });
    tweens.opacity(fade, 0.0f, 1.0f).ease(Ease::Linear);
    driver.steps(2);  // 0.2 s
    EXPECT_FLOAT_EQ(slide->rect.anchoredPosition.y, 0.0f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(pulse->rect.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(shake->rect.anchoredPosition.x, 0.0f);
    EXPECT_EQ(shaken, 1);
    // The fade ignores the setting: 0.2 s of a 1 s linear fade from 1 leaves 0.8.
    EXPECT_NEAR(fade->group()->alpha, 0.8f, 1e-4);
    // Brings the total to 2.2 s, past the end of the fade. The endless pulse has not finished, but
    // a stilled pulse must not count as moving.
    driver.steps(20);
    EXPECT_FLOAT_EQ(pulse->rect.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(fade->group()->alpha, 0.0f);
    EXPECT_FALSE(tweens.moving());
    // Without it, the same pulse moves.
    tweens.setReducedMotion(false);
    tweens.scale(pulse, {1.1f, 1.1f, 1.1f}, 0.4f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    // Three frames stay within the first 0.4 s outward leg. Eight would bring the pulse back to
    // 1.0 and the comparison would fail.
    driver.steps(3);
    EXPECT_GT(pulse->rect.localScale.x, 1.0f);
    EXPECT_TRUE(tweens.moving());
}

// Scenes -------------------------------------------------------------------------------

namespace {
// Set by the builder of scene A and read after scene B is loaded, to show that a load leaves state
// outside the scene alone.
int classLevelValue = 0;
struct Counter final : Component {
    // Static so that the count can still be read after the component itself is gone.
    static int destroyedCount;
    // Borrowed from the test and dereferenced by the routine without a check, so it must be set
    // before Tick is started.
    int* ticks = nullptr;
    void destroyed() override { ++destroyedCount; }
    Routine Tick()
    {
        for (;;) {
            ++*ticks;
            co_await nextFrame();
        }
    }
};
int Counter::destroyedCount = 0;
}  // namespace

TEST(SceneLoadTest, DestroysComponentsRoutinesAndTweensAndBuildsTheNewScene)
{
    test::TestServices s;
    HeadlessDriver d(s.services, 0.1f);
    int ticks = 0;
    SceneObject* tweened = nullptr;
    int tweenDone = 0;
    d.engine().registerScene("A", [&](Engine& e, SceneObject& root) {
        auto* c = root.addChild("a")->addComponent<Counter>();
        c->ticks = &ticks;
        tweened = root.addChild("t");
        // Ten seconds long, so it is certainly unfinished when scene B replaces this one.
        e.tweens().localMoveY(tweened, 100.0f, 10.0f).onComplete([&] { ++tweenDone; });
        classLevelValue = 7;
    });
    d.engine().registerScene("B", [&](Engine&, SceneObject& root) { root.addChild("b"); });
    d.load("A");
    auto* counter = d.find("a")->getComponent<Counter>();
    counter->start(counter->Tick());
    d.steps(3);
    // One tick comes from inside the start call and three from the frames.
    ASSERT_EQ(ticks, 4);
    // Cleared here so that the check below counts only what the load of B destroys.
    Counter::destroyedCount = 0;
    // After this call counter and tweened point into a destroyed scene and must not be used again.
    d.load("B");
    EXPECT_EQ(Counter::destroyedCount, 1);
    EXPECT_EQ(d.find("a"), nullptr);
    EXPECT_NE(d.find("b"), nullptr);
    // These 20 s would be enough for the 10 s tween to complete and for the routine to tick on,
    // had either survived the load.
    d.steps(200);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(tweenDone, 0);
    EXPECT_EQ(d.engine().tweens().activeCount(), 0u);
    EXPECT_EQ(classLevelValue, 7);
    EXPECT_EQ(d.engine().sceneName(), "B");
}

TEST(SceneLoadTest, LoadRequestedInsideAFrameHappensAtItsEnd)
{
    test::TestServices s;
    HeadlessDriver d(s.services, 0.1f);
    struct Loader : Component {
        // The caller belongs to the scene being replaced. Swapping scenes on the spot would
        // destroy this component while its own step is still running, hence the load at the end of
        // the frame.
        void step(float) override { engine().loadScene("B"); }
    };
    d.engine().registerScene("A", [](Engine&, SceneObject& root) { root.addChild("a")->addComponent<Loader>(); });
    d.engine().registerScene("B", [](Engine&, SceneObject& root) { root.addChild("b"); });
    d.load("A");
    d.step();
    EXPECT_EQ(d.engine().sceneName(), "B");
    EXPECT_NE(d.find("b"), nullptr);
}

// Layout and input ---------------------------------------------------------------------

TEST(LayoutTest, AnchorsPivotAndOffsets)
{
    test::TestServices s;
    Engine e(s.services);
    SceneObject* panel = e.root().addChild("panel");
    panel->rect.anchorMin = {0, 0};
    panel->rect.anchorMax = {1, 1};
    // With stretched anchors the size is relative to the parent: 1080 - 80 = 1000 wide and 1920 -
    // 80 = 1840 high.
    panel->rect.sizeDelta = {-80, -80};  // 40 inset on each side
    Rect r = e.rectOf(*panel);
    EXPECT_FLOAT_EQ(r.x, 40);
    EXPECT_FLOAT_EQ(r.w, 1000);
    EXPECT_FLOAT_EQ(r.h, 1840);

    SceneObject* content = panel->addChild("content");
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, 0};
    // Moves only the lower left corner; the upper right one stays on its anchor. The height
    // becomes 900, and the left edge lies 30 inside the panel, at 40 + 30 = 70.
    content->rect.setOffsetMin({30, -900});
    EXPECT_FLOAT_EQ(content->rect.offsetMin().x, 30);
    EXPECT_FLOAT_EQ(content->rect.offsetMin().y, -900);
    EXPECT_FLOAT_EQ(content->rect.offsetMax().x, 0);
    EXPECT_FLOAT_EQ(content->rect.offsetMax().y, 0);
    r = e.rectOf(*content);
    EXPECT_FLOAT_EQ(r.h, 900);
    EXPECT_FLOAT_EQ(r.x, 70);
}

// A phone's canvas: as high as asked within 9:16 and the tallest, kept through a scene load;
// what is anchored to an edge follows it, the world's origin stays in the middle.
TEST(LayoutTest, TheCanvasHeightIsClampedAndOutlivesASceneLoad)
{
    test::TestServices s;
    Engine e(s.services);
    // Too small and too large values go to the nearer limit. NaN and infinity are not treated as
    // large: both fall back to the standard height.
    const struct {
        float asked, got;
    } cases[] = {{2337, 2337}, {1000, Engine::kCanvasHeight}, {9000, Engine::kTallestCanvasHeight},
                 {std::nanf(""), Engine::kCanvasHeight}, {INFINITY, Engine::kCanvasHeight}};
    for (const auto& c : cases) {
        e.setCanvasHeight(c.asked);
        EXPECT_FLOAT_EQ(e.canvasHeight(), c.got) << c.asked;
        EXPECT_FLOAT_EQ(e.rectOf(e.root()).h, c.got) << c.asked;
    }
    SceneObject* top = nullptr;
    e.registerScene("Tall", [&](Engine&, SceneObject& root) {
        top = root.addChild("top");
        // Both anchors sit at the middle of the top edge. The object is 100 high and its centre
        // lies 50 below the anchor, so its upper edge coincides with the top of the canvas.
        top->rect.anchorMin = top->rect.anchorMax = {0.5f, 1.0f};
        top->rect.sizeDelta = {1080, 100};
        top->rect.anchoredPosition = {0, -50};
    });
    e.setCanvasHeight(2337);
    // Called outside a frame, the load is finished on return, so top can be used immediately.
    e.loadScene("Tall");
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(e.rectOf(e.root()).h, 2337);
    const Rect r = e.rectOf(*top);
    EXPECT_FLOAT_EQ(r.y + r.h, 2337);
    e.setCanvasHeight(2000);
    EXPECT_FLOAT_EQ(e.rectOf(*top).y + e.rectOf(*top).h, 2000) << "at once, without a new scene";
    // Half of the 1080 width and half of the new 2000 height.
    EXPECT_EQ(e.worldToCanvas({0, 0, 0}), (Vec2{540, 1000}));
}

// A grid places its shown children in reading order; the places follow every change of
// the children (shown, hidden, added, destroyed, moved away) without a rebuild.
TEST(LayoutTest, GridPlacesShownChildrenInOrderThroughEveryChange)
{
    test::TestServices s;
    Engine e(s.services);
    SceneObject* list = e.root().addChild("list");
    // Anchors and pivot at the lower left make the list's rectangle simply x 100, y 200, 900 by
    // 1000, the base of the expected numbers below.
    list->rect.anchorMin = list->rect.anchorMax = {0, 0};
    list->rect.pivot = {0, 0};
    list->rect.anchoredPosition = {100, 200};
    list->rect.sizeDelta = {900, 1000};
    GridLayout& grid = list->addGrid();
    grid.columns = 3;
    grid.cellSize = {290, 108};
    grid.spacing = {5, 2};
    grid.paddingLeft = 30;
    grid.paddingTop = 10;
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(list->addChild("row" + std::to_string(i)));

    // Cell `slot` of the grid: columns left to right, rows from the top down.
    const auto cell = [](int slot) {
        // The pitch is cell plus spacing: 290 + 5 across and 108 + 2 down. Slot 4 is column 1, row
        // 1, so x = 130 + 295 = 425, its top is 1190 - 110 = 1080 and its y is 972.
        const float x = 100 + 30 + static_cast<float>(slot % 3) * 295;
        const float top = 200 + 1000 - 10 - static_cast<float>(slot / 3) * 110;
        return Rect{x, top - 108, 290, 108};
    };
    // The slot advances only past shown rows, so a hidden row is compared with the cell of the
    // next shown one. The vector must mirror the list's child order, which the test keeps up by
    // hand after every change.
    const auto expectPlaces = [&](const std::vector<SceneObject*>& inOrder) {
        int slot = 0;
        for (SceneObject* row : inOrder) {
            SCOPED_TRACE(row->name);
            const Rect r = e.rectOf(*row), want = cell(slot);
            EXPECT_FLOAT_EQ(r.x, want.x);
            EXPECT_FLOAT_EQ(r.y, want.y);
            EXPECT_FLOAT_EQ(r.w, want.w);
            EXPECT_FLOAT_EQ(r.h, want.h);
            if (row->activeSelf()) ++slot;
        }
    };
    expectPlaces(rows);

    rows[1]->setActive(false);  // row 2 moves up into row 1's cell; row 1 keeps the cell it would take
    expectPlaces(rows);
    rows[1]->setActive(true);
    expectPlaces(rows);

    // The pointer leaves the vector straight after the destroy, because expectPlaces reads the
    // name and rectangle of whatever the vector holds.
    e.destroy(rows[0]);
    rows.erase(rows.begin());
    expectPlaces(rows);

    rows.push_back(list->addChild("late"));
    expectPlaces(rows);

    SceneObject* elsewhere = e.root().addChild("elsewhere");
    // The row is still alive under its new parent, but the rows after it must close the gap in the
    // list.
    rows[4]->setParent(elsewhere);
    rows.erase(rows.begin() + 4);
    expectPlaces(rows);

    // The copy is made directly under the list and must take the place after the last row.
    SceneObject* copy = e.instantiate(*rows[0], list);
    rows.push_back(copy);
    expectPlaces(rows);
}

TEST(InputTest, TopmostTakerGetsThePressAndHiddenObjectsTakeNone)
{
    test::TestServices s;
    HeadlessDriver d(s.services);
    int below = 0, cover = 0;
    SceneObject* button = d.engine().root().addChild("button");
    button->rect.sizeDelta = {200, 200};
    button->addImage();
    button->addClickable().onDown = [&] { ++below; };
    // Same centre as the button, larger and added later, so it lies on top and covers it
    // completely.
    SceneObject* blocker = d.engine().root().addChild("cover");
    blocker->rect.sizeDelta = {400, 400};
    blocker->addImage();
    blocker->addClickable().onDown = [&] { ++cover; };
    // The tap is aimed at the button's position, not delivered to the button; whatever is topmost
    // there receives it.
    d.tap(button);
    d.step();
    EXPECT_EQ(below, 0);
    EXPECT_EQ(cover, 1);
    blocker->setActive(false);
    d.tap(button);
    d.step();
    EXPECT_EQ(below, 1);
}

TEST(InputTest, MinimumAlphaIgnoresPressesOutsideTheHexagon)
{
    test::TestServices s;
    Engine e(s.services);
    SceneObject* hex = e.root().addChild("hex");
    hex->rect.sizeDelta = {200, 200};
    auto& img = hex->addImage();
    img.shape = Shape::Hexagon;
    img.minAlphaHit = 0.1f;
    hex->addClickable();
    EXPECT_EQ(e.hitTest({540, 960}), hex);           // centre
    // At 95 from the centre both ways the point is still inside the 200 by 200 square, so a plain
    // rectangle test would accept it. Only the shape's transparency there can turn it down.
    EXPECT_EQ(e.hitTest({540 - 95, 960 + 95}), nullptr);  // a corner outside the hexagon
}

TEST(InputTest, ToggleGroupKeepsOneOnAndTellsListeners)
{
    ToggleGroup g;
    Toggle a, b;
    // The link is set up by hand in both directions: each toggle knows its group and the group
    // lists its members.
    a.group = b.group = &g;
    g.members = {&a, &b};
    std::vector<std::string> seen;
    a.addListener([&](bool on) { seen.push_back(std::string("a") + (on ? "1" : "0")); });
    int idB = b.addListener([&](bool on) { seen.push_back(std::string("b") + (on ? "1" : "0")); });
    a.setIsOn(true);
    b.press();
    a.press();
    // From here b changes silently, so the next press adds just the "a0" written when the group
    // switches a off.
    b.removeListener(idB);
    b.press();
    b.press();  // already on: a group without switch-off ignores it
    // The group switches the old member off before the new one reports.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a0", "b1", "b0", "a1", "a0"}));
    EXPECT_TRUE(b.isOn);
    EXPECT_FALSE(a.isOn);
}

TEST(ConfigTest, ConstantsAndTheCheckAddress)
{
    EXPECT_FLOAT_EQ(Config::scrTransition, 0.1f);
    EXPECT_FLOAT_EQ(Config::shuffleFadeOff, 0.3f);
    EXPECT_FLOAT_EQ(Config::messageFadeOff, 0.3f);
    EXPECT_FLOAT_EQ(Config::fadeIn, 1.0f);
    EXPECT_EQ(PuzzleRules::maxLetters, 20);
    EXPECT_EQ(PuzzleRules::mainWordBonus, 40);
    EXPECT_EQ(PuzzleRules::superWordBonus, 20);
    EXPECT_EQ(Config::hora + Config::mins + Config::secs, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(Config::GP.rfind("https://", 0), 0u);
    EXPECT_EQ(Config::APPLE.rfind("https://", 0), 0u);
    // The site has to be set before the address is first asked for, because that call fixes it for
    // the rest of the process. The last check looks at the path alone and so does not depend on
    // which site was in force.
    Config::setSite("file:///opt/site/");
    const std::string first = Config::checkInternetURL();
    Config::setSite("https://elsewhere.example");
    EXPECT_EQ(Config::checkInternetURL(), first);  // fixed at first use
    EXPECT_NE(first.find("/GAMES/HEXALETRA/iTest.txt"), std::string::npos);
}

namespace {
// A second singleton removes its own object at creation; the build must carry on safely.
struct Single final : Component {
    // Points to the first instance created, without owning it.
    static Single* live;
    void created() override
    {
        if (live) {
            // Returning at once matters: falling through would register the instance that has just
            // been given up.
            engine().destroy(object());
            return;
        }
        live = this;
    }
    void destroyed() override
    {
        // The rejected second instance is destroyed too and must not clear the entry of the first.
        // When the registered one goes with its scene, clearing it lets a reloaded scene register
        // anew.
        if (live == this) live = nullptr;
    }
};
Single* Single::live = nullptr;
}  // namespace

TEST(SceneLoadTest, AComponentMayDestroyItsOwnObjectWhileTheSceneIsBuilt)
{
    test::TestServices s;
    HeadlessDriver d(s.services, 0.1f);
    d.engine().registerScene("A", [](Engine&, SceneObject& root) {
        root.addChild("first")->addComponent<Single>();
        root.addChild("second")->addComponent<Single>();
        // Added after the self-destroying object to show that the builder runs on to its end.
        root.addChild("after");
    });
    // A static outlives the test, so a leftover pointer from an earlier run would make even the
    // first instance remove itself.
    Single::live = nullptr;
    d.load("A");
    EXPECT_NE(d.find("first"), nullptr);
    EXPECT_EQ(d.find("second"), nullptr);
    EXPECT_NE(d.find("after"), nullptr);
    EXPECT_EQ(Single::live, d.find("first")->getComponent<Single>());
    d.steps(2);
    d.load("A");  // the old singleton's scene is gone, so the new first one registers
    EXPECT_EQ(Single::live, d.find("first")->getComponent<Single>());
}

TEST_F(EngineFixture, TheNextChangeIsTheNearestTimedWaitWakeUpOrMovingTween)
{
    Engine& e = driver.engine();
    const double never = std::numeric_limits<double>::infinity();
    driver.step();
    EXPECT_EQ(e.secondsUntilNextChange(), never);  // nothing scheduled

    probe->start(probe->Waiter("a", 2.0f));
    driver.step();  // 0.1 s of the 2 s wait gone
    // Waits are kept in game time and reported in real time: 2.0 - 0.1 = 1.9 s, and at half speed
    // 1.9 / 0.5 = 3.8 s.
    EXPECT_NEAR(e.secondsUntilNextChange(), 1.9, 1e-6);
    e.setTimeScale(0.5f);  // game time runs at half speed: twice the real seconds
    EXPECT_NEAR(e.secondsUntilNextChange(), 3.8, 1e-6);
    e.setTimeScale(1.0f);
    e.wakeWithin(0.25);  // a component's own deadline comes first
    EXPECT_NEAR(e.secondsUntilNextChange(), 0.25, 1e-9);
    driver.step();  // asked anew each frame
    EXPECT_NEAR(e.secondsUntilNextChange(), 1.8, 1e-6);

    probe->start(probe->Framer());  // waits for the next frame
    EXPECT_EQ(e.secondsUntilNextChange(), 0.0);
    // The frame routine is finished after these two frames, so the timed wait is again the nearest
    // change, at 1.8 - 0.2 = 1.6 s.
    driver.steps(2);
    EXPECT_NEAR(e.secondsUntilNextChange(), 1.6, 1e-6);

    e.tweens().scale(probe->object(), {2, 2, 2}, 0.3f);
    EXPECT_EQ(e.secondsUntilNextChange(), 0.0);
    // A moving tween needs a frame at once. It ends after three of these five, leaving the wait
    // with 1.6 - 0.5 = 1.1 s.
    driver.steps(5);
    EXPECT_NEAR(e.secondsUntilNextChange(), 1.1, 1e-6);
}

// An answer on its way is a change the loop cannot time: it keeps stepping (and polling)
// until the answer is delivered, instead of sleeping until the next input.
TEST_F(EngineFixture, AnAnswerStillToComeKeepsTheLoopAwakeUntilItIsDelivered)
{
    Engine& e = driver.engine();
    const double never = std::numeric_limits<double>::infinity();
    s.db.put("DAYS", "20220401", {{"MAINWORD", "acierto"}});
    s.http.pages["file:///site/iTest.txt"] = HttpResult{true, "", 200, "ok"};
    // Pairs a label for failure messages with the request to make, so both services go through the
    // same checks.
    struct Case {
        const char* what;
        std::function<void(bool& answered)> ask;
    };
    const Case cases[] = {
        {"a document fetch", [&](bool& answered) { s.db.fetch("DAYS", "20220401", [&](const DocumentAnswer&) { answered = true; }); }},
        {"an HTTP get", [&](bool& answered) { s.http.get("file:///site/iTest.txt", [&](const HttpResult&) { answered = true; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.step();
        ASSERT_EQ(e.secondsUntilNextChange(), never);  // nothing scheduled
        // The callbacks write to this variable by reference, so the answer has to arrive before
        // the loop body ends; the step below sees to that.
        bool answered = false;
        c.ask(answered);  // a callback, no routine waits for it
        EXPECT_EQ(e.secondsUntilNextChange(), 0.0);
        driver.step();  // delivered by this frame's poll
        EXPECT_TRUE(answered);
        EXPECT_EQ(e.secondsUntilNextChange(), never);
    }
}

TEST_F(EngineFixture, PausedEndlessTweensStandStillAndGoOnFromThere)
{
    Engine& e = driver.engine();
    SceneObject* pulse = probe->object();
    e.tweens().scale(pulse, {2, 2, 2}, 1.0f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    SceneObject* once = other->object();
    e.tweens().scale(once, {3, 3, 3}, 0.5f).ease(Ease::Linear);
    driver.steps(3);  // made between frames: advanced in each of the three
    const float at = pulse->rect.localScale.x;
    EXPECT_NEAR(at, 1.3f, 1e-4);

    // Affects endless tweens only. The finite one has 0.2 s left and must reach its target during
    // the next four frames.
    e.tweens().setEndlessPaused(true);
    EXPECT_EQ(e.secondsUntilNextChange(), 0.0);  // the finite tween still moves
    driver.steps(4);
    EXPECT_FLOAT_EQ(once->rect.localScale.x, 3.0f);
    EXPECT_FLOAT_EQ(pulse->rect.localScale.x, at);  // the pulse stood still
    EXPECT_EQ(e.secondsUntilNextChange(), std::numeric_limits<double>::infinity());

    e.tweens().setEndlessPaused(false);
    EXPECT_EQ(e.secondsUntilNextChange(), 0.0);
    driver.step();
    // One frame's worth on top of the old value: the paused time is not made up. Had the clock run
    // on, the scale would now be near 1.8.
    EXPECT_NEAR(pulse->rect.localScale.x, at + 0.1f, 1e-4);
}

TEST_F(EngineFixture, AnEndlessTweenOnAHiddenObjectNeedsNoFrames)
{
    Engine& e = driver.engine();
    SceneObject* pulse = probe->object();
    e.tweens().scale(pulse, {2, 2, 2}, 1.0f).loops(-1, LoopType::Yoyo);
    driver.step();
    EXPECT_EQ(e.secondsUntilNextChange(), 0.0);
    // No frame is stepped after hiding, so the forecast must look at the object's present state
    // and not at what the last frame found.
    pulse->setActive(false);
    EXPECT_EQ(e.secondsUntilNextChange(), std::numeric_limits<double>::infinity());
    // A finite tween on a hidden object still needs its frames: its end may do something.
    e.tweens().scale(pulse, {3, 3, 3}, 0.5f).onComplete([] {});
    EXPECT_EQ(e.secondsUntilNextChange(), 0.0);
}
