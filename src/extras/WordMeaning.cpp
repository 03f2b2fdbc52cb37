/*
 * Keeps one offered word at a time and opens its dictionary page on confirmation. The today and
 * folded variants look up the display form and end in Offer, which stores the word and shows the
 * question. Open builds the address from that stored word, so an offer has to come first.
 */
#include "extras/WordMeaning.h"

#include <cstdio>

#include "engine/Engine.h"
#include "startup/ParseWords.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

namespace {

// Unicode's lower case of the Latin letters of Spanish words (ASCII and Latin-1); other
// characters are kept as they are.
char16_t lower(char16_t c)
{
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    // Ó (0xD3) becomes ó (0xF3); 0xD7 is the multiplication sign, which has no lower case.
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
    return c;
}

bool unreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string WordMeaning::dictionaryAddress(const std::u16string& word)
{
    std::u16string lowered;
    for (char16_t c : word) lowered.push_back(lower(c));
    std::string address = "https://dle.rae.es/";
    for (unsigned char c : toUtf8(lowered)) {
        if (unreserved(c)) {
            address.push_back(static_cast<char>(c));
        } else {
            // Room for three characters and the terminating zero: ó is the UTF-8 bytes C3 B3, so
            // it takes two rounds.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            address += escaped;
        }
    }
    return address;
}

void WordMeaning::Offer(const std::u16string& word)
{
    // An empty word leaves the earlier offer and its question as they were.
    if (word.empty()) return;
    word_ = word;
    if (questionTXT)
        questionTXT->setText(u"¿Quieres ver qué significa " + word + u" en el diccionario de la RAE?");
    if (panel) panel->open();
}

void WordMeaning::OfferToday(std::size_t index)
{
    if (!parseWords) return;
    const auto& flags = parseWords->acertadas();
    // Only a word already found: the list shows "---" for the others.
    if (!flags || index >= flags->size() || (*flags)[index] == 0 || index >= parseWords->realWords().size()) return;
    Offer(parseWords->realWords()[index]);
}

void WordMeaning::OfferFolded(const std::u16string& folded)
{
    if (!parseWords) return;
    // The two lists pair up by index and the first match wins; without a match the folded form
    // itself is offered.
    for (std::size_t i = 0; i < parseWords->words().size() && i < parseWords->realWords().size(); ++i)
        if (parseWords->words()[i] == folded) return Offer(parseWords->realWords()[i]);
    Offer(folded);
}

void WordMeaning::Open()
{
    if (panel) panel->close();
    if (word_.empty()) return;
    const std::string address = dictionaryAddress(word_);
    log().info("meaning: " + address);
    services().links->open(address);
}

void WordMeaning::Dismiss()
{
    if (panel) panel->close();
}

}  // namespace hexaletra
