/*
 * Checks which sounds reach the audio service, using a recording double in place of a real device.
 * Scenes are built in callbacks that run on load, and after that the tests call the play methods
 * and read the recorded clip name, volume and loop flag. The sound manager gets one source per
 * clip that is set, the helper creates single sources, and the music component keeps itself to one
 * live instance per engine. Clips have to be assigned inside the scene callback, because the
 * sources are expected to exist once load returns.
 */
#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "views/BackgroundMusic.h"
#include "views/Extensions.h"
#include "views/SoundManager.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// Ten zero samples are enough, because the tests never look at the sound itself: the name is what
// identifies a clip in the recorded plays.
AudioClipPtr clip(const std::string& name)
{
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(10, 0);
    return c;
}

// s comes first because the driver is constructed from s.services.
struct SoundFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.1f};
};

}  // namespace

TEST_F(SoundFixture, OnlyTheClipsThatAreSetGetASourceAndPlay)
{
    // Filled in by the callback during load(), so it is null until then and points into the loaded
    // scene afterwards.
    SoundManager* sm = nullptr;
    driver.engine().registerScene("Game", [&](Engine&, SceneObject& root) {
        sm = root.addChild("GameManager")->addComponent<SoundManager>();
        sm->TouchLetter = clip("touch");
        sm->OkBtn = clip("ok");
        sm->Popup = clip("popup");
    });
    driver.load("Game");

    // Three clips were set, so three sources: a field left empty gets none and its source pointer
    // stays null.
    EXPECT_EQ(driver.find("GameManager")->audioSources().size(), 3u);
    ASSERT_NE(sm->TouchLetterAS, nullptr);
    EXPECT_EQ(sm->TouchLetterAS->clip, sm->TouchLetter);
    EXPECT_FALSE(sm->TouchLetterAS->loop);
    EXPECT_FALSE(sm->TouchLetterAS->playOnAwake);
    EXPECT_EQ(sm->TouchLetterAS->volume, 1.0f);
    EXPECT_EQ(sm->OkBtnAS->clip, sm->OkBtn);
    EXPECT_EQ(sm->PopupAS->clip, sm->Popup);
    EXPECT_EQ(sm->ClickButtonsAS, nullptr);
    EXPECT_EQ(sm->WinExtraAS, nullptr);
    EXPECT_TRUE(s.audio.plays.empty());  // nothing plays at creation

    sm->PlayTouchLetterSFX();
    sm->PlayTouchLetterSFX();
    sm->PlayOkSFX();
    sm->PlayPopupSFX();
    // Not set: silent, and nothing fails.
    sm->PlayClickBtnSFX();
    sm->PlayShuffleSFX();
    sm->PlayRemoveSFX();
    sm->PlayWinSFX();
    sm->PlayWinExtraSFX();
    sm->PlayRemoveCharSFX();

    // Two touches, one ok and one popup make four; the six calls without a clip add nothing.
    ASSERT_EQ(s.audio.plays.size(), 4u);
    EXPECT_EQ(s.audio.count("touch"), 2);
    EXPECT_EQ(s.audio.count("ok"), 1);
    EXPECT_EQ(s.audio.count("popup"), 1);
    EXPECT_EQ(s.audio.plays[0].volume, 1.0f);
    EXPECT_FALSE(s.audio.plays[0].loop);
}

TEST_F(SoundFixture, EveryPlayOperationPlaysItsOwnClip)
{
    SoundManager* sm = nullptr;
    driver.engine().registerScene("Game", [&](Engine&, SceneObject& root) {
        sm = root.addChild("GameManager")->addComponent<SoundManager>();
        sm->TouchLetter = clip("TouchLetter");
        sm->ClickButtons = clip("ClickButtons");
        sm->ShuffleBtn = clip("ShuffleBtn");
        sm->RemoveBtn = clip("RemoveBtn");
        sm->OkBtn = clip("OkBtn");
        sm->WinFeedback = clip("WinFeedback");
        sm->WinExtra = clip("WinExtra");
        sm->Remove = clip("Remove");
        sm->Popup = clip("Popup");
    });
    driver.load("Game");
    ASSERT_EQ(driver.find("GameManager")->audioSources().size(), 9u);

    // Pairs a play method with the clip it must start. Each clip is named after its field, so a
    // method wired to a neighbour's source shows up by name: PlayRemoveSFX must give "RemoveBtn",
    // PlayRemoveCharSFX "Remove".
    struct Case {
        void (SoundManager::*play)();
        const char* clip;
    };
    const Case cases[] = {
        {&SoundManager::PlayTouchLetterSFX, "TouchLetter"}, {&SoundManager::PlayClickBtnSFX, "ClickButtons"},
        {&SoundManager::PlayShuffleSFX, "ShuffleBtn"},      {&SoundManager::PlayRemoveSFX, "RemoveBtn"},
        {&SoundManager::PlayOkSFX, "OkBtn"},                {&SoundManager::PlayWinSFX, "WinFeedback"},
        {&SoundManager::PlayWinExtraSFX, "WinExtra"},       {&SoundManager::PlayRemoveCharSFX, "Remove"},
        {&SoundManager::PlayPopupSFX, "Popup"},
    };
    for (const Case& c : cases) {
        // Cleared each round, so that plays[0] can only come from the method under test.
        s.audio.plays.clear();
        (sm->*c.play)();
        ASSERT_EQ(s.audio.plays.size(), 1u) << c.clip;
        EXPECT_EQ(s.audio.plays[0].clip, c.clip);
    }
}

TEST_F(SoundFixture, AddAudioSetsUpASourceAndPlaysItOnlyWhenAskedToAtCreation)
{
    driver.engine().registerScene("Game", [](Engine&, SceneObject& root) { root.addChild("Music"); });
    driver.load("Game");
    SceneObject* music = driver.find("Music");

    AudioSource* quiet = Utils::Extensions::AddAudio(music, clip("quiet"), false, false, 0.25f);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->owner, music);
    EXPECT_EQ(quiet->volume, 0.25f);
    EXPECT_TRUE(s.audio.plays.empty());

    AudioSource* theme = Utils::Extensions::AddAudio(music, clip("theme"), true, true, 0.5f);
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->loop);
    EXPECT_TRUE(theme->playOnAwake);
    // The play is recorded by the time AddAudio returns, with no driver step needed; the quiet
    // source before it added none.
    ASSERT_EQ(s.audio.plays.size(), 1u);
    EXPECT_EQ(s.audio.plays[0].clip, "theme");
    EXPECT_TRUE(s.audio.plays[0].loop);
    EXPECT_EQ(s.audio.plays[0].volume, 0.5f);
    EXPECT_EQ(music->audioSources().size(), 2u);

    // A source without a clip stays silent.
    AudioSource* empty = Utils::Extensions::AddAudio(music, nullptr, false, true, 1.0f);
    ASSERT_NE(empty, nullptr);
    empty->play();
    // Still the one play of "theme": neither creating the source without a clip nor calling play()
    // on it is recorded.
    EXPECT_EQ(s.audio.plays.size(), 1u);
    // Without an object to own the source there is nothing to create, and the result is null.
    EXPECT_EQ(Utils::Extensions::AddAudio(nullptr, clip("x"), false, true, 1.0f), nullptr);
}

// The engine remembers one live BackgroundMusic, and a later one destroys its own object while
// that one exists. The registration has to end with the object, or no music could ever take its
// place.
TEST_F(SoundFixture, ASecondMusicObjectRemovesItselfWhileTheFirstLives)
{
    driver.engine().registerScene("Game", [](Engine&, SceneObject& root) {
        root.addChild("Music")->addComponent<BackgroundMusic>();
        root.addChild("Music2")->addComponent<BackgroundMusic>();
    });
    driver.load("Game");
    ASSERT_NE(driver.find("Music"), nullptr);
    EXPECT_EQ(driver.find("Music2"), nullptr);
    EXPECT_EQ(driver.engine().liveComponent<BackgroundMusic>(), driver.find("Music")->getComponent<BackgroundMusic>());

    // Created later, while the first still lives: it goes too.
    driver.engine().root().addChild("Music3")->addComponent<BackgroundMusic>();
    // Outside a load, the step gives the newcomer the chance to notice the first and be removed.
    driver.step();
    EXPECT_EQ(driver.find("Music3"), nullptr);
    EXPECT_NE(driver.find("Music"), nullptr);

    // A scene load destroys the registered object: the new scene's music takes its place.
    driver.load("Game");
    // Looked up anew, since the load destroyed the objects that earlier lookups returned.
    SceneObject* again = driver.find("Music");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(driver.engine().liveComponent<BackgroundMusic>(), again->getComponent<BackgroundMusic>());
    EXPECT_EQ(driver.find("Music2"), nullptr);

    // So does destroying it directly.
    driver.engine().destroy(again);
    driver.step();
    // The registration is cleared along with the object, so no dangling pointer is left for the
    // next music to find.
    EXPECT_EQ(driver.engine().liveComponent<BackgroundMusic>(), nullptr);
    // A name not used before, so finding it after the step proves that this very object stayed.
    SceneObject* fresh = driver.engine().root().addChild("Fresh");
    fresh->addComponent<BackgroundMusic>();
    driver.step();
    ASSERT_NE(driver.find("Fresh"), nullptr);
    EXPECT_EQ(driver.engine().liveComponent<BackgroundMusic>(), fresh->getComponent<BackgroundMusic>());
}
