#include "puzzle/Ranks.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace hexaletra {

namespace {

const std::array<std::u16string, Ranks::count> kNames{u"NOVATO",    u"PRINCIPIANTE", u"APRENDIZ", u"PROMEDIO",
                                                      u"BUENO",     u"SÓLIDO",       u"EXPERTO",  u"FANTÁSTICO",
                                                      u"INCREÍBLE", u"ÉPICO",        u"GENIO"};

}  // namespace

float Ranks::wordsPerRank(std::int32_t listSize) { return static_cast<float>(listSize / 10); }

std::int32_t Ranks::rankFor(std::int32_t found, float wordsPerRank, std::int32_t listSize)
{
    const float f = static_cast<float>(found);
    const float n = wordsPerRank;
    const float total = static_cast<float>(listSize);
    auto holds = [&](std::int32_t row) {
        if (row == 0) return f < n;
        if (row == count - 1) return f >= total;
        const float upper = row == count - 2 ? total : static_cast<float>(row + 1) * n;
        return static_cast<float>(row) * n <= f && f < upper;
    };
    std::int32_t rank = 0;
    for (std::int32_t row = 0; row < count; ++row)
        if (holds(row)) rank = row;
    return rank;
}

const std::u16string& Ranks::name(std::int32_t rank)
{
    return kNames[static_cast<std::size_t>(std::clamp(rank, 0, count - 1))];
}

}  // namespace hexaletra
