#include "views/LoadingDots.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "views/PlayState.h"

namespace hexaletra {

void LoadingDots::firstRun()
{
    const float wave = bounceTime * static_cast<float>(dots.size());
    if (repeatTime < wave) repeatTime = wave;
    start(Repeat());
}

// The waves keep their beat (one every repeatTime from the first run) whatever screen shows,
// but a wave wakes the loop only where it moves something: off the words screen, or while
// the decorations rest, the routine resumes in whatever frame comes next (input, which is
// also what brings the words screen or ends the rest, or another deadline), and the waves
// that passed meanwhile, which would have moved nothing, are skipped.
Routine LoadingDots::Repeat()
{
    nextWave_ = engine().time();
    for (;;) {
        Animate();
        const double now = engine().time();
        if (repeatTime <= 0.0f) {
            nextWave_ = now;
        } else {
            while (nextWave_ <= now) nextWave_ += static_cast<double>(repeatTime);
        }
        askForNextWave();
        co_await waitWithoutWaking(static_cast<float>(nextWave_ - now));
    }
}

void LoadingDots::step(float frameTime)
{
    (void)frameTime;
    // A wave due in this frame asks for the one after when the routine resumes, later in it.
    if (nextWave_ > engine().time()) askForNextWave();
}

bool LoadingDots::moving() const
{
    // A decoration: it rests while the endless pulses do (no input for a while, window hidden).
    return game && game->activeScreen() == 3 && !tweens().endlessPaused();
}

void LoadingDots::askForNextWave()
{
    const float scale = engine().timeScale();
    if (!moving() || scale <= 0.0f) return;
    engine().wakeWithin((nextWave_ - engine().time()) / static_cast<double>(scale));
}

void LoadingDots::Animate()
{
    if (!moving()) return;
    const float half = bounceTime * 0.5f;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        SceneObject* dot = dots[i];
        if (!dot) continue;
        const float top = dot->worldPosition().y + bounceHeight;
        tweens()
            .worldMoveY(dot, top, half)
            .delay(half * static_cast<float>(i))
            .ease(Ease::OutQuad)
            .onComplete(whileAlive([this, dot] {
                tweens().worldMoveY(dot, dot->worldPosition().y - bounceHeight, bounceTime * 0.5f).ease(Ease::InQuad);
            }));
    }
}

}  // namespace hexaletra
