// Scoring and ranks: the score routine that shows a new word's points, the two score
// properties and the rank. The points themselves come from the puzzle model's verdict.

#include "game/ScoreBoard.h"

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "game/Game.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Ranks.h"
#include "startup/Config.h"
#include "startup/ParseWords.h"

namespace hexaletra {

// The points are printed here, not added: both totals are read back from the progress store. The
// found count has to be set before setLevel(), which derives the rank from it. The tweens after
// the wait are not awaited, so the routine ends while they still run.
Routine ScoreBoard::scoreCoroutine(int32_t points)
{
    aciertos = game_.parseWords->puzzle().found();
    setLevel();

    // The verdict has already added the points to the progress store's totals.
    Score(game_.savegame->progress.todayScore);
    HighScore(game_.savegame->progress.totalScore);

    game_.tweens().opacity(views.scoreBox, 1.0f, Config::messageFadeOff);
    views.scorePlus->setText(u"+" + toU16(points));

    co_await wait(1.0f);

    // Read before the pulse so that its second step can return to it: a scale of 1 grows to 1.5
    // and comes back to 1.
    const Vec3 size = views.scoreBox->rect.localScale;
    game_.tweens().rotateBy(views.scoreBox, 360.0f, 0.3f).ease(Ease::Linear);
    const Vec3 grown{size.x + 0.5f, size.y + 0.5f, size.z + 0.5f};
    game_.tweens()
        .sequence()
        .append(game_.tweens().scale(views.scoreBox, grown, 0.2f))
        .append(game_.tweens().scale(views.scoreBox, size, 0.2f));
    game_.tweens().opacity(views.scoreBox, 0.0f, Config::messageFadeOff);
}
void ScoreBoard::Score(int32_t value)
{
    playerScore = value;
    views.theScore->setText(toU16(value));
    game_.savegame->progress.todayScore = value;
}

// The value replaces the stored total without a comparison, so a lower number is taken too.
void ScoreBoard::HighScore(int32_t value)
{
    _highScore = value;
    views.theHighScore->setText(toU16(value));
    game_.savegame->progress.totalScore = value;
}

void ScoreBoard::setLevel()
{
    const float f = static_cast<float>(aciertos);
    const float total = static_cast<float>(numWords);
    levelNumber = Ranks::rankFor(aciertos, nivel, numWords);
    rango = Ranks::name(levelNumber);

    views.levels->setText(rango + u" (" + toU16(aciertos) + u"/" + toU16(game_.parseWords->totalWords()) + u")");

    // All dots go off first, so a lower rank leaves none lit from before. A levelNumber of 3 then
    // lights dots 0 to 2.
    for (SceneObject* dot : views.dots)
        if (dot) dot->setActive(false);
    for (int i = 0; i < levelNumber && i < static_cast<int>(views.dots.size()); ++i)
        if (SceneObject* dot = views.dots[static_cast<std::size_t>(i)]) dot->setActive(true);

    views.theTotalWords->setText(toU16(aciertos));

    // The test on numWords prevents a division by zero; 10 words of 40 give 0.25.
    if (aciertos > 0 && numWords > 0) views.slider->value = f / total;
}

void ScoreBoard::refresh()
{
    game_.parseWords->checkTotalDiscovered();
    aciertos = game_.parseWords->puzzle().found();
    setLevel();
}

}  // namespace hexaletra
