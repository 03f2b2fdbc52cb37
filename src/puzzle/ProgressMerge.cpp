/*
 * Joins two copies of a day, of the settings or of an earlier record by taking unions, maxima or
 * the later change. Each overload builds a new document and leaves its inputs as they were, so a
 * result can go straight back in as one side of the next merge.
 */
#include "puzzle/ProgressMerge.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace hexaletra {

DayDocument ProgressMerge::merge(const DayDocument& a, const DayDocument& b)
{
    DayDocument out;
    out.date = std::max(a.date, b.date);
    // Size, main word and centre are compared as one key and taken together from one copy, so a
    // merged day never pairs one list's main word with another list's size.
    const auto list = [](const DayDocument& d) { return std::tie(d.listSize, d.mainWord, d.centre); };
    const DayDocument& listOf = list(a) >= list(b) ? a : b;
    out.mainWord = listOf.mainWord;
    out.centre = listOf.centre;
    out.listSize = listOf.listSize;

    // This union must be complete before the revealed words are filtered: a word revealed in `a`
    // and typed only in `b` has to drop out of `revealed`.
    out.found = a.found;
    out.found.insert(b.found.begin(), b.found.end());
    for (const DayDocument* d : {&a, &b})
        for (const std::u16string& w : d->revealed)
            if (!out.found.contains(w)) out.revealed.insert(w);
    out.hints = a.hints;
    out.hints.insert(b.hints.begin(), b.hints.end());
    for (std::size_t i = 0; i < out.tips.size(); ++i) out.tips[i] = a.tips[i] && b.tips[i];
    return out;
}

SettingsDocument ProgressMerge::merge(const SettingsDocument& a, const SettingsDocument& b)
{
    auto later = [](const Setting& x, const Setting& y) {
        if (x.changed != y.changed) return x.changed > y.changed ? x : y;
        return Setting{x.on || y.on, x.changed};
    };
    return SettingsDocument{later(a.sound, b.sound), later(a.haptik, b.haptik), later(a.dark, b.dark)};
}

EarlierDocument ProgressMerge::merge(const EarlierDocument& a, const EarlierDocument& b)
{
    EarlierDocument out;
    out.device = std::max(a.device, b.device);
    out.points = std::max(a.points, b.points);
    // Keyed by date, so the result has one row per date, in ascending order whatever the order in
    // the copies.
    std::map<std::string, DayResult> rows;
    for (const EarlierDocument* e : {&a, &b})
        for (const DayResult& r : e->days) {
            auto [it, fresh] = rows.emplace(r.date, r);
            // The better row replaces the other whole, with found words deciding first: 13 found
            // with 80 points beats 12 found with 90.
            if (!fresh && std::tie(r.found, r.points, r.rank, r.total, r.mainWordFound) >
                              std::tie(it->second.found, it->second.points, it->second.rank, it->second.total,
                                       it->second.mainWordFound))
                it->second = r;
        }
    for (auto& [date, r] : rows) out.days.push_back(r);
    return out;
}

}  // namespace hexaletra
