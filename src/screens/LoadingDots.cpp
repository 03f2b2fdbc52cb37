/*
 * Sends a wave of bounces through a row of dots, again and again, from a routine started in
 * firstRun.
 */
#include "screens/LoadingDots.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/Game.h"

namespace hexaletra {

void LoadingDots::firstRun()
{
    const float wave = bounceTime * static_cast<float>(dots.size());
    // The wait covers at least one bounceTime per dot, so a wave can end before the next one reads
    // the dots' positions: five dots at 0.4 seconds need 2 seconds.
    if (repeatTime < wave) repeatTime = wave;
    start(Repeat());
}

Routine LoadingDots::Repeat()
{
    for (;;) {
        Animate();
        co_await wait(repeatTime);
    }
}

void LoadingDots::Animate()
{
    // A decoration: it rests while the endless pulses do (no input for a while, window hidden).
    if (!game || game->activeSCR != 3 || tweens().endlessPaused()) return;
    const float half = bounceTime * 0.5f;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        SceneObject* dot = dots[i];
        if (!dot) continue;
        const float top = dot->worldPosition().y + bounceHeight;
        tweens()
            .worldMoveY(dot, top, half)
            .delay(half * static_cast<float>(i))
            .ease(Ease::OutQuad)
            .onComplete([this, dot] {
                tweens().worldMoveY(dot, dot->worldPosition().y - bounceHeight, bounceTime * 0.5f).ease(Ease::InQuad);
            });
    }
}

}  // namespace hexaletra
