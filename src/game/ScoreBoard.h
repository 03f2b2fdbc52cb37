#pragma once
// Score and ranks: the score routine that shows a new word's points, today's and the
// total score, and the rank line with its dots and bar.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Routine.h"

namespace hexaletra {

class Game;
class SceneObject;
struct ProgressBar;
struct TextLabel;

class ScoreBoard {
public:
    struct Views {
        TextLabel* levels = nullptr;      // the rank line
        SceneObject* scoreBox = nullptr;  // group opacity
        TextLabel* scorePlus = nullptr;
        TextLabel* theScore = nullptr;
        TextLabel* theHighScore = nullptr;
        TextLabel* theTotalWords = nullptr;
        std::array<SceneObject*, 10> dots{};
        ProgressBar* slider = nullptr;
    };

    explicit ScoreBoard(Game& game) : game_(game) {}

    Views views;
    int32_t aciertos = 0;  // words found today
    int32_t playerScore = 0;
    int32_t _highScore = 0;
    std::u16string rango;
    int32_t numWords = 0;
    float nivel = 0.0f;
    int32_t levelNumber = 0;

    // Shows a new word's points (already taken into the progress and saved) and animates the box.
    Routine scoreCoroutine(int32_t points);
    int32_t Score() const { return playerScore; }
    void Score(int32_t value);
    int32_t HighScore() const { return _highScore; }
    void HighScore(int32_t value);
    void setLevel();
    // The words found, the rank and its line anew from the progress (after a reveal, a sync).
    void refresh();

private:
    Game& game_;
};

}  // namespace hexaletra
