#pragma once
// The word list indexed by letter set. Each admitted word carries its folded form
// (upper-cased, then Strings::RemoveDiacritics) and the set of its folded letters
// as a bit mask over the 27 letters the tiles can type (A-Z and Ñ). A day's words are
// the words whose mask lies inside the day's mask and holds the centre letter's bit.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hexaletra {

class TextCase;

// Bit of a tile letter (A-Z, Ñ); 0 for anything else.
std::uint32_t letterBit(char16_t c);
// Mask of a folded word; 0 when any character is not a tile letter.
std::uint32_t letterMask(const std::u16string& folded);

struct IndexedWord {
    std::u16string display;  // upper case, accents as in the list
    std::u16string folded;   // what the player types
    std::uint32_t mask = 0;
};

// Why a line of the list was not admitted.
enum class Rejection {
    None,
    NotPlainWord,   // capitals, apostrophes, hyphens, digits...: names and abbreviations
    NotTypeable,    // folds to something the tiles cannot type (Ü gives "Ue")
    Length,         // fewer than 3 or more than the word line's 20 letters
};

// The word of one line of the list, or why it is left out. Trailing '\r' is ignored.
Rejection admitWord(const std::u16string& line, TextCase& upper, IndexedWord& out);

class WordIndex {
public:
    struct Stats {
        std::size_t lines = 0, admitted = 0, notPlain = 0, notTypeable = 0, length = 0, sameFold = 0;
        // The first lines that are no plain word, by line number, for the report.
        static constexpr std::size_t kNamedLines = 10;
        std::vector<std::pair<std::size_t, std::string>> notPlainLines;
    };

    // One word a line, UTF-8. Of list words with the same folded form one is kept:
    // the plain spelling if there is one, else the first.
    static WordIndex read(std::istream& in);
    static WordIndex fromWords(const std::vector<std::u16string>& lines);

    const std::vector<IndexedWord>& words() const { return words_; }
    const Stats& stats() const { return stats_; }

    // Indexes of the words spelled with the letters of dayMask that hold centreBit, in list order.
    std::vector<std::size_t> wordsFor(std::uint32_t dayMask, std::uint32_t centreBit) const;
    // Their number, without building the list.
    std::size_t countFor(std::uint32_t dayMask, std::uint32_t centreBit) const;
    // The index of a word by its folded form.
    std::optional<std::size_t> find(const std::u16string& folded) const;

private:
    void add(const std::u16string& line, TextCase& upper);
    template <class Visit>
    void forSubsets(std::uint32_t dayMask, std::uint32_t centreBit, Visit visit) const;

    std::vector<IndexedWord> words_;
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> byMask_;
    std::unordered_map<std::u16string, std::size_t> byFold_;
    Stats stats_;
};

}  // namespace hexaletra
