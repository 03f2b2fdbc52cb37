#pragma once
// The free hint grid of the words screen: today's words not found yet, counted by first
// letter (rows) and length (columns) with the totals, and their two-letter beginnings
// with counts. It tells how many, never which.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Parts.h"

namespace hexaletra {

class ParseWords;
class ShowPopUP;

class HintGrid final : public Component {
public:
    // Letters, lengths and beginnings in the order of the Spanish alphabet (Ñ after N).
    struct Counts {
        std::vector<char16_t> letters;                       // the rows
        std::vector<int32_t> lengths;                        // the columns
        std::map<std::pair<char16_t, int32_t>, int32_t> cells;
        std::map<char16_t, int32_t> letterTotals;
        std::map<int32_t, int32_t> lengthTotals;
        int32_t total = 0;
        std::vector<std::pair<std::u16string, int32_t>> beginnings;
        int32_t cell(char16_t letter, int32_t length) const;
    };
    // The counts of the words of `words` (folded forms) whose flag in `found` is 0; a word
    // without a flag counts as not found.
    static Counts count(const std::vector<std::u16string>& words, const std::vector<int32_t>& found);
    // The beginnings and their counts as the popup lists them: "CA 3   CO 1 ...", each
    // beginning tied to its count by a no-break space, so a line never parts them.
    static std::u16string beginningsText(const Counts& c);

    static constexpr int kColumns = 11;  // lengths shown; a longer list's last column takes the rest
    static constexpr int kRows = 7;      // first letters: at most the seven of the day

    ParseWords* parseWords = nullptr;
    ShowPopUP* panel = nullptr;
    // cells[row][column]: row 0 the lengths, rows 1..7 the letters, row 8 the totals;
    // column 0 the letters, columns 1..kColumns the lengths, the last one the totals.
    std::vector<std::vector<TextLabel*>> cells;
    TextLabel* beginningsTXT = nullptr;

    void Show();
    void Hide();
    void Fill();
};

}  // namespace hexaletra
