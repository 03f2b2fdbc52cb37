#pragma once
// Upper-casing by ICU: each code point through its simple Unicode upper-case mapping.

#include "platform/Text.h"

namespace hexaletra {

class IcuTextCase final : public TextCase {
public:
    std::u16string toUpper(const std::u16string& text) override;
};

}  // namespace hexaletra
