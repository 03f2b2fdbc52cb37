#pragma once
// How two copies of the same progress document, changed apart on two devices, become one.
// Every rule is commutative, associative and idempotent, so copies arriving in any order,
// any number of times, merge to the same document: a found word is never lost (the union)
// and never scores twice (a set of words, scored once each).

#include <optional>
#include <vector>

#include "puzzle/ProgressDocuments.h"

namespace hexaletra {

struct ProgressMerge {
    // Two copies of one date's day. Found words: the union; a word typed on one device and
    // revealed on the other counts as typed (it scored where it was typed). Revealed words
    // and hints shown: the union. Tips: a tip used on either copy is used, so what is left
    // is never more than the smaller of the two. The list: when the copies were played on
    // different versions of the day, the one with more words (then the larger main word),
    // the same whichever copy comes first.
    static DayDocument merge(const DayDocument& a, const DayDocument& b);
    // Per switch, the later change; on the same change time, on wins.
    static SettingsDocument merge(const SettingsDocument& a, const SettingsDocument& b);
    // Each device writes its own once; two copies keep the larger figures.
    static EarlierDocument merge(const EarlierDocument& a, const EarlierDocument& b);

    // Folds `copies` (one date, settings, or one device's earlier record) into one; nothing
    // when there are none. A copy that is the only one is kept whole.
    template <typename Doc>
    static std::optional<Doc> mergeAll(const std::vector<Doc>& copies)
    {
        std::optional<Doc> out;
        for (const Doc& d : copies) out = out ? merge(*out, d) : d;
        return out;
    }
};

}  // namespace hexaletra
