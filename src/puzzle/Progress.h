#pragma once
// The player's progress on the day: which words are found, today's and the total score,
// and the three hint tips. Plain values: the progress store loads and saves them, the
// puzzle's rules change them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hexaletra {

struct Progress {
    // Today's found-flags, one per word of the day's list, by index: 0 not found, anything
    // else found. Shared: the day's puzzle component holds the same array object.
    std::shared_ptr<std::vector<std::int32_t>> found = std::make_shared<std::vector<std::int32_t>>();
    std::int32_t todayScore = 0;
    std::int32_t totalScore = 0;
    std::array<bool, 3> tips{true, true, true};  // each of the day's tips still to use
    // Since this start of the day: the words given by a watched video (they score nothing)
    // and the masked words the tips showed. Kept by the day's document, not the save's keys.
    std::vector<std::int32_t> revealed;
    std::vector<std::u16string> hints;

    // Whether word `index` is flagged found; a flag the array does not hold reads as not found.
    bool isFound(std::int32_t index) const;
    // Found words among the first `listSize` flags (an array shorter than the list counts
    // only the flags it has).
    std::int32_t foundAmong(std::int32_t listSize) const;
    // Flags word `index` found, first giving the array an entry for each of `listSize`
    // words when it has fewer.
    void markFound(std::int32_t index, std::int32_t listSize);
};

}  // namespace hexaletra
