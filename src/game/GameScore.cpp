// Scoring and ranks: the score routine that shows a new word's points, the two score
// properties and the rank. The points themselves come from the puzzle model's verdict.

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "startup/Config.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Ranks.h"

namespace hexaletra {

Routine Game::scoreCoroutine(int32_t points)
{
    aciertos = parseWords->puzzle().found();
    setLevel();

    // The verdict has already added the points to the progress store's totals.
    Score(savegame->TodayScore);
    HighScore(savegame->TotalScore);

    tweens().opacity(scoreBox, 1.0f, Config::messageFadeOff);
    scorePlus->setText(u"+" + toU16(points));

    co_await wait(1.0f);

    const Vec3 size = scoreBox->rect.localScale;
    tweens().rotateBy(scoreBox, 360.0f, 0.3f).ease(Ease::Linear);
    const Vec3 grown{size.x + 0.5f, size.y + 0.5f, size.z + 0.5f};
    tweens().sequence().append(tweens().scale(scoreBox, grown, 0.2f)).append(tweens().scale(scoreBox, size, 0.2f));
    tweens().opacity(scoreBox, 0.0f, Config::messageFadeOff);
}
void Game::Score(int32_t value)
{
    playerScore = value;
    theScore->setText(toU16(value));
    savegame->TodayScore = value;
}

void Game::HighScore(int32_t value)
{
    _highScore = value;
    theHighScore->setText(toU16(value));
    savegame->TotalScore = value;
}

void Game::setLevel()
{
    const float f = static_cast<float>(aciertos);
    const float total = static_cast<float>(numWords);
    levelNumber = Ranks::rankFor(aciertos, nivel, numWords);
    rango = Ranks::name(levelNumber);

    levels->setText(rango + u" (" + toU16(aciertos) + u"/" + toU16(parseWords->totalWords) + u")");

    for (SceneObject* dot : dots)
        if (dot) dot->setActive(false);
    for (int i = 0; i < levelNumber && i < static_cast<int>(dots.size()); ++i)
        if (SceneObject* dot = dots[static_cast<std::size_t>(i)]) dot->setActive(true);

    theTotalWords->setText(toU16(aciertos));

    if (aciertos > 0 && numWords > 0) slider->value = f / total;
}

}  // namespace hexaletra
