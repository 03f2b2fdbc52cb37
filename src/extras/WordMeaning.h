#pragma once
// Meanings: a found word of today's or yesterday's list, or the word a video revealed,
// offers its entry in the Spanish dictionary of the RAE, opened in the browser through
// the link opener.

#include <string>

#include "engine/Component.h"
#include "engine/Parts.h"

namespace hexaletra {

class ParseWords;
class ShowPopUP;

class WordMeaning final : public Component {
public:
    // The dictionary's address of a word: lower case, UTF-8, every byte outside the
    // unreserved characters percent-encoded (accents and Ñ kept: "CAMIÓN" gives
    // https://dle.rae.es/cami%C3%B3n).
    static std::string dictionaryAddress(const std::u16string& word);

    ParseWords* parseWords = nullptr;  // today's words in their display form
    ShowPopUP* panel = nullptr;        // the offer
    TextLabel* questionTXT = nullptr;

    // Offers the meaning of `word` (as shown, accents kept).
    void Offer(const std::u16string& word);
    // Offers the meaning of today's word `index`.
    void OfferToday(std::size_t index);
    // Offers the meaning of a word of today's list given in its folded form (the reveal shows it so).
    void OfferFolded(const std::u16string& folded);
    void Open();     // the offer's confirm
    void Dismiss();  // and its dismiss

    const std::u16string& offered() const { return word_; }

private:
    std::u16string word_;
};

}  // namespace hexaletra
