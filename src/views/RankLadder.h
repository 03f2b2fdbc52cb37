#pragma once
// The rank ladder: pressing the rank line opens a panel with the eleven ranks, the words
// each needs on today's list (by the rank table that setLevel walks), the player's place
// and how many words are left to the next rank.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "puzzle/Ranks.h"

namespace hexaletra {

class PlayState;
class SceneObject;
class ShowPopUP;

class RankLadder final : public Component {
public:
    static constexpr int kRanks = Ranks::count;

    PlayState* game = nullptr;
    ShowPopUP* panel = nullptr;
    // Row r shows rank r (0 NOVATO … 10 GENIO): its name, its words, and a mark behind
    // the player's rank.
    std::array<TextLabel*, kRanks> names{};
    std::array<TextLabel*, kRanks> needs{};
    std::array<SceneObject*, kRanks> marks{};
    TextLabel* nextTXT = nullptr;
    // The text on the mark, a light surface in every palette; the other rows take the
    // palette's body text.
    Color onMark = Color::bytes(40, 40, 40);

    void Show();   // fills the ladder from today's list and opens it
    void Hide();
    void Fill();
};

}  // namespace hexaletra
