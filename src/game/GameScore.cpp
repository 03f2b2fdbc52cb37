// Scoring and ranks: the score routine of a new word, the two score properties and the rank.

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "game/Config.h"
#include "game/Game.h"
#include "game/ParseWords.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Ranks.h"

namespace hexaletra {

Routine Game::scoreCoroutine(std::u16string foundWord)
{
    aciertos += 1;
    setLevel();

    // The main word's bonus and the super word's never add up.
    int32_t points = static_cast<int32_t>(foundWord.size());
    if (foundWord == parseWords->dayWord)
        points += Config::scoreBonus;
    else if (superWord)
        points += Config::superWord;

    // The progress store's totals are the source, so both rise by the same points.
    Score(points + savegame->TodayScore);
    HighScore(points + savegame->TotalScore);

    tweens().opacity(scoreBox, 1.0f, Config::messageFadeOff);
    scorePlus->setText(u"+" + toU16(points));

    co_await wait(1.0f);

    const Vec3 size = scoreBox->rect.localScale;
    tweens().rotateBy(scoreBox, 360.0f, 0.3f).ease(Ease::Linear);
    const Vec3 grown{size.x + 0.5f, size.y + 0.5f, size.z + 0.5f};
    tweens().sequence().append(tweens().scale(scoreBox, grown, 0.2f)).append(tweens().scale(scoreBox, size, 0.2f));
    tweens().opacity(scoreBox, 0.0f, Config::messageFadeOff);
    savegame->SaveNewWords();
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
