#pragma once
// Upper-casing in the browser (toLocaleUpperCase under es-ES), one code point for one
// code point as on the desktop: a letter whose upper case is longer ("ß") stays as it is.

#include "platform/Text.h"

namespace hexaletra {

class WebTextCase final : public TextCase {
public:
    std::u16string toUpper(const std::u16string& text) override;
};

}  // namespace hexaletra
