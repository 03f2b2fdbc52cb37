#pragma once
// Folds accented and foreign letters into plain Latin letters with a fixed
// transliteration table of 87 entries (first entry wins where a character repeats).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hexaletra {

class Strings final {
public:
    struct Entry {
        std::u16string_view characters;  // every character of the key maps to the replacement
        std::u16string_view replacement;
    };
    // The table in its order.
    static std::span<const Entry> foreign_characters();

    // Replaces each 16-bit character found in a key by its entry's replacement.
    static std::u16string RemoveDiacritics(const std::u16string& s);
    // One character: the first character of its replacement; characters whose
    // replacement is empty, and characters in no key, come back unchanged.
    static char16_t RemoveDiacritics(char16_t c);
};

}  // namespace hexaletra
