/*
 * Tallies the words still to be found and lays the figures out as a table with a line of
 * two-letter beginnings. Show runs Fill before it opens the panel, so the player sees the counts
 * of that moment. count does all the tallying from the list and its flags, and Fill places the
 * result: it blanks the table, then writes the cells in use.
 */
#include "views/HintGrid.h"

#include <algorithm>
#include <set>

#include "engine/SceneObject.h"
#include "startup/ParseWords.h"
#include "platform/Text.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

namespace {

// Sorting place of a letter: Ñ between N and O, everything else by code unit.
double place(char16_t c) { return c == u'\u00D1' ? u'N' + 0.5 : static_cast<double>(c); }

bool alphabetical(const std::u16string& a, const std::u16string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return place(x) < place(y); });
}

// Empty text also switches the label's owner off, so blanking a cell hides it and a later text
// brings it back.
void show(TextLabel* label, const std::u16string& text)
{
    if (!label) return;
    label->setText(text);
    label->owner->setActive(!text.empty());
}

}  // namespace

int32_t HintGrid::Counts::cell(char16_t letter, int32_t length) const
{
    // Only pairs that occur have an entry; find reads a missing one as 0 without adding it.
    auto it = cells.find({letter, length});
    return it == cells.end() ? 0 : it->second;
}

HintGrid::Counts HintGrid::count(const std::vector<std::u16string>& words, const std::vector<int32_t>& found)
{
    Counts c;
    std::set<char16_t> letters;
    std::set<int32_t> lengths;
    std::map<std::u16string, int32_t> beginnings;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i < found.size() && found[i] != 0) continue;
        const std::u16string& w = words[i];
        if (w.empty()) continue;
        const auto length = static_cast<int32_t>(w.size());
        letters.insert(w[0]);
        lengths.insert(length);
        ++c.cells[{w[0], length}];
        ++c.letterTotals[w[0]];
        ++c.lengthTotals[length];
        ++c.total;
        // A one-letter word counts in the totals but has no beginning, so the beginnings can add
        // up to less than the total.
        if (w.size() >= 2) ++beginnings[w.substr(0, 2)];
    }
    c.letters.assign(letters.begin(), letters.end());
    // The set orders by code unit, which would put Ñ after Z; this sort moves it between N and O.
    std::sort(c.letters.begin(), c.letters.end(), [](char16_t a, char16_t b) { return place(a) < place(b); });
    c.lengths.assign(lengths.begin(), lengths.end());
    c.beginnings.assign(beginnings.begin(), beginnings.end());
    std::sort(c.beginnings.begin(), c.beginnings.end(),
              [](const auto& a, const auto& b) { return alphabetical(a.first, b.first); });
    return c;
}

void HintGrid::Fill()
{
    if (!parseWords || !parseWords->acertadas()) return;
    const Counts c = count(parseWords->words(), *parseWords->acertadas());
    const std::size_t rows = cells.size();
    if (rows < 2) return;
    const std::size_t columns = cells[0].size();  // letters, kColumns lengths, totals
    auto at = [&](std::size_t r, std::size_t col) -> TextLabel* {
        return r < rows && col < cells[r].size() ? cells[r][col] : nullptr;
    };
    for (auto& row : cells)
        for (TextLabel* label : row) show(label, u"");

    // The columns: each length, the last one taking every longer length when there are more.
    const std::size_t lengthColumns = columns - 2;
    // With 11 length columns and the lengths 3 to 15, the first ten columns take 3 to 12 and the
    // last takes 13, 14 and 15, headed "13+". The lengths arrive in ascending order, so the
    // heading is the smallest of its column.
    std::vector<std::vector<int32_t>> columnLengths;
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
        if (columnLengths.size() < lengthColumns)
            columnLengths.push_back({c.lengths[i]});
        else
            columnLengths.back().push_back(c.lengths[i]);
    }
    // Letter 0 stands for the whole column and reads the length totals, as the bottom row needs.
    // at() finds its key because count fills lengths and lengthTotals from the same words.
    auto sum = [&](char16_t letter, const std::vector<int32_t>& lengths) {
        int32_t n = 0;
        for (int32_t l : lengths) n += letter ? c.cell(letter, l) : c.lengthTotals.at(l);
        return n;
    };
    auto number = [](int32_t n) { return n == 0 ? std::u16string(u"·") : toU16(n); };

    show(at(0, 0), c.total == 0 ? u"" : u"L/N");
    for (std::size_t k = 0; k < columnLengths.size(); ++k) {
        const auto& ls = columnLengths[k];
        show(at(0, k + 1), toU16(ls.front()) + (ls.size() > 1 ? u"+" : u""));
        show(at(rows - 1, k + 1), number(sum(0, ls)));
    }
    if (c.total > 0) {
        show(at(0, columns - 1), u"Σ");
        show(at(rows - 1, 0), u"Σ");
        show(at(rows - 1, columns - 1), toU16(c.total));
    }
    // The top row is the heading and the bottom one the totals, so nine rows leave seven for
    // letters. A letter beyond them gets no row, though its words still count in the totals.
    for (std::size_t r = 0; r < c.letters.size() && r + 2 < rows; ++r) {
        const char16_t letter = c.letters[r];
        show(at(r + 1, 0), std::u16string(1, letter));
        for (std::size_t k = 0; k < columnLengths.size(); ++k) show(at(r + 1, k + 1), number(sum(letter, columnLengths[k])));
        show(at(r + 1, columns - 1), toU16(c.letterTotals.at(letter)));
    }

    if (beginningsTXT) beginningsTXT->setText(c.total == 0 ? u"¡Ya las tienes todas!" : beginningsText(c));
}

std::u16string HintGrid::beginningsText(const Counts& c)
{
    std::u16string list;
    for (const auto& [beginning, n] : c.beginnings)
        list += (list.empty() ? u"" : u"   ") + beginning + u"\u00A0" + toU16(n);
    return list;
}

void HintGrid::Show()
{
    Fill();
    if (panel) panel->open();
}

void HintGrid::Hide()
{
    if (panel) panel->close();
}

}  // namespace hexaletra
