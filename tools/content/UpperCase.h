#pragma once
// Upper-casing for the content tool: the Unicode mapping of the Latin-1 letters
// (a-z, ñ, á é í ó ú ü and the other accented small letters of that block).
// Anything else passes unchanged; Spanish word lists need no more.

#include "platform/Text.h"

namespace hexaletra {

class LatinUpperCase final : public TextCase {
public:
    static char16_t upper(char16_t c);
    std::u16string toUpper(const std::u16string& text) override;
};

}  // namespace hexaletra
