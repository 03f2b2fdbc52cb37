#pragma once
// JUGAR's standing of the day around the rank line: today's points beside it, and under
// the rank dots the words still missing for the next rank. The ranks go by words found,
// so the line counts words (Ranks::wordsToNext), never points. It follows the day's
// figures as they change, whatever changed them (a word, a revealed word, a merge).

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Parts.h"

namespace hexaletra {

class GamePreferencesManager;
class PlayState;

class PlayStanding final : public Component {
public:
    const PlayState* game = nullptr;                 // today's rank standing
    const GamePreferencesManager* savegame = nullptr;  // today's points
    TextLabel* pointsTXT = nullptr;
    TextLabel* nextTXT = nullptr;

    // "1 PUNTO", "12 PUNTOS".
    static std::u16string pointsText(int32_t points);
    // "FALTA 1 PALABRA PARA PRINCIPIANTE", "FALTAN 4 PALABRAS PARA PROMEDIO", and at the
    // top of the ladder "¡HAS LLEGADO A LO MÁS ALTO!"; empty before a day's list is there.
    static std::u16string nextRankText(int32_t found, float wordsPerRank, int32_t listSize);

    void step(float frameTime) override;
    // Writes both lines from the figures as they are now.
    void Show();

private:
    int32_t shownFound_ = -1, shownList_ = -1, shownPoints_ = -1;
};

}  // namespace hexaletra
