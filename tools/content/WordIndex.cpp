/*
 * Turns the lines of a word list into an index that tells which words can be spelled with a set of
 * letters. add judges a line with admitWord, merges words of the same folded form and files new
 * ones under their letter mask; lookups then go through the subsets of the day's letters instead
 * of all words. Both maps refer to words_ by position, so its entries must not be moved or
 * removed.
 */
#include "content/WordIndex.h"

#include <algorithm>

#include "content/UpperCase.h"
#include "puzzle/PuzzleRules.h"
#include "puzzle/Strings.h"
#include "platform/Text.h"

namespace hexaletra {

std::uint32_t letterBit(char16_t c)
{
    if (c >= u'A' && c <= u'Z') return 1u << (c - u'A');
    if (c == u'Ñ') return 1u << 26;
    return 0;
}

// Repeated letters share a bit: CASA sets bits 0 (A), 2 (C) and 18 (S). An empty word gives 0 too.
std::uint32_t letterMask(const std::u16string& folded)
{
    std::uint32_t mask = 0;
    for (char16_t c : folded) {
        const std::uint32_t bit = letterBit(c);
        if (!bit) return 0;
        mask |= bit;
    }
    return mask;
}

// A small letter of the list: a-z or a small Latin-1 letter (ñ, á, ü, ...).
static bool isPlainLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= 0x00DF && c <= 0x00FF && c != 0x00F7);
}

// Fills out step by step, so it is complete only when the result is None. The length is that of
// the folded form, since folding can change the number of letters.
Rejection admitWord(const std::u16string& line, TextCase& upper, IndexedWord& out)
{
    std::u16string word = line;
    if (!word.empty() && word.back() == u'\r') word.pop_back();
    if (word.empty() || !std::all_of(word.begin(), word.end(), isPlainLetter)) return Rejection::NotPlainWord;
    out.display = upper.toUpper(word);
    out.folded = Strings::RemoveDiacritics(out.display);
    out.mask = letterMask(out.folded);
    if (!out.mask) return Rejection::NotTypeable;
    if (!PuzzleRules::allowedLength(out.folded.size())) return Rejection::Length;
    return Rejection::None;
}

void WordIndex::add(const std::u16string& line, TextCase& upper)
{
    // Blank lines count as well, so that the numbers in notPlainLines match the lines of the list.
    ++stats_.lines;
    IndexedWord w;
    switch (admitWord(line, upper, w)) {
    case Rejection::NotPlainWord:
        // A blank line is no word at all.
        if (!line.empty() && line != u"\r") {
            ++stats_.notPlain;
            if (stats_.notPlainLines.size() < Stats::kNamedLines)
                stats_.notPlainLines.emplace_back(stats_.lines, toUtf8(line));
        }
        return;
    case Rejection::NotTypeable: ++stats_.notTypeable; return;
    case Rejection::Length: ++stats_.length; return;
    case Rejection::None: break;
    }
    // The position stored is the one the word gets from the push_back below; nothing may be added
    // to words_ in between.
    if (auto [it, fresh] = byFold_.emplace(w.folded, words_.size()); !fresh) {
        // One word per folded form: the plain spelling where the list has it, else the first.
        IndexedWord& kept = words_[it->second];
        // The same folded form means the same mask, so only the display changes: ESTÁ followed by
        // ESTA ends as ESTA, and so does the reverse order.
        if (kept.display != kept.folded && w.display == w.folded) kept.display = w.display;
        ++stats_.sameFold;
        return;
    }
    byMask_[w.mask].push_back(words_.size());
    words_.push_back(std::move(w));
    ++stats_.admitted;
}

WordIndex WordIndex::read(std::istream& in)
{
    WordIndex index;
    LatinUpperCase upper;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // byte order mark
        first = false;
        // Composed (NFC): a list saved in decomposed form holds the same words.
        index.add(composeLatin(fromUtf8(line)), upper);
    }
    return index;
}

WordIndex WordIndex::fromWords(const std::vector<std::u16string>& lines)
{
    WordIndex index;
    LatinUpperCase upper;
    for (const auto& l : lines) index.add(l, upper);
    return index;
}

template <class Visit>
void WordIndex::forSubsets(std::uint32_t dayMask, std::uint32_t centreBit, Visit visit) const
{
    if (!(dayMask & centreBit)) return;
    // Every subset of the day's letters that holds the centre: the centre plus a subset of the rest.
    const std::uint32_t rest = dayMask & ~centreBit;
    // Subtracting one and masking steps down through every subset: 101, 100, 001, 000. Six letters
    // beside the centre take 64 lookups. The test for zero follows the visit because the centre
    // alone is a valid set and a further step would wrap round.
    for (std::uint32_t s = rest;; s = (s - 1) & rest) {
        auto it = byMask_.find(s | centreBit);
        if (it != byMask_.end()) visit(it->second);
        if (s == 0) break;
    }
}

std::vector<std::size_t> WordIndex::wordsFor(std::uint32_t dayMask, std::uint32_t centreBit) const
{
    std::vector<std::size_t> out;
    forSubsets(dayMask, centreBit, [&](const std::vector<std::size_t>& ws) { out.insert(out.end(), ws.begin(), ws.end()); });
    // The subsets come in order of their masks; sorting the positions restores list order. A word
    // sits under one mask, so none appears twice.
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t WordIndex::countFor(std::uint32_t dayMask, std::uint32_t centreBit) const
{
    std::size_t n = 0;
    forSubsets(dayMask, centreBit, [&](const std::vector<std::size_t>& ws) { n += ws.size(); });
    return n;
}

std::optional<std::size_t> WordIndex::find(const std::u16string& folded) const
{
    auto it = byFold_.find(folded);
    if (it == byFold_.end()) return std::nullopt;
    return it->second;
}

}  // namespace hexaletra
