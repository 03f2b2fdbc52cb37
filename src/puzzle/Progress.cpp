/*
 * Reads and sets found-flags in a shared array that may be null or shorter than the day's list;
 * reading never grows it, marking does.
 */
#include "puzzle/Progress.h"

#include <algorithm>
#include <cstddef>

namespace hexaletra {

bool Progress::isFound(std::int32_t index) const
{
    return found && index >= 0 && static_cast<std::size_t>(index) < found->size() &&
           (*found)[static_cast<std::size_t>(index)] != 0;
}

std::int32_t Progress::foundAmong(std::int32_t listSize) const
{
    if (!found || listSize <= 0) return 0;
    const auto n = static_cast<std::ptrdiff_t>(std::min(found->size(), static_cast<std::size_t>(listSize)));
    return static_cast<std::int32_t>(std::count_if(found->begin(), found->begin() + n, [](std::int32_t f) { return f != 0; }));
}

void Progress::markFound(std::int32_t index, std::int32_t listSize)
{
    if (index < 0) return;
    if (!found) found = std::make_shared<std::vector<std::int32_t>>();
    // The larger need wins: index 9 with a list of 5 takes 10 entries. The resize happens inside
    // the same vector object, so its other holders see the new flags.
    const auto wanted = static_cast<std::size_t>(std::max(index + 1, listSize));
    if (found->size() < wanted) found->resize(wanted, 0);
    (*found)[static_cast<std::size_t>(index)] = 1;
}

}  // namespace hexaletra
