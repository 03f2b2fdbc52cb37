// The dictionary's address of a word: lower case, UTF-8 percent-encoded, accents and Ñ kept.

#include <gtest/gtest.h>

#include "extras/WordMeaning.h"

using namespace hexaletra;

TEST(WordMeaning, TheDictionaryAddressKeepsAccentsAndEnyeEncoded)
{
    struct Case {
        std::u16string word;
        std::string address;
    };
    const Case cases[] = {
        {u"CASA", "https://dle.rae.es/casa"},
        {u"CAMIÓN", "https://dle.rae.es/cami%C3%B3n"},
        {u"ÑU", "https://dle.rae.es/%C3%B1u"},
        {u"AÑO", "https://dle.rae.es/a%C3%B1o"},
        {u"PINGÜINO", "https://dle.rae.es/ping%C3%BCino"},
        {u"ÁRBOL", "https://dle.rae.es/%C3%A1rbol"},
        {u"ÉPICO", "https://dle.rae.es/%C3%A9pico"},
        // Nothing of a word can reach the path as a separator, a query or a fragment.
        {u"A/B?C#D E", "https://dle.rae.es/a%2Fb%3Fc%23d%20e"},
    };
    for (const Case& c : cases) EXPECT_EQ(WordMeaning::dictionaryAddress(c.word), c.address) << c.address;
}
