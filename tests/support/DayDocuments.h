#pragma once
// Day documents of the tests' list (CANTERO, centre T, 40 words) with the words, tips and
// hints given.

#include <array>
#include <set>
#include <string>
#include <utility>

#include "puzzle/ProgressDocuments.h"

namespace hexaletra::test {

using Words = std::set<std::u16string>;

inline DayDocument dayDocument(const std::string& date, Words found, Words revealed = {},
                               std::array<bool, 3> tips = {true, true, true}, Words hints = {})
{
    DayDocument d;
    d.date = date;
    d.mainWord = u"CANTERO";
    d.centre = u"T";
    d.listSize = 40;
    d.found = std::move(found);
    d.revealed = std::move(revealed);
    d.tips = tips;
    d.hints = std::move(hints);
    return d;
}

}  // namespace hexaletra::test
