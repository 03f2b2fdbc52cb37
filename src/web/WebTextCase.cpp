#include "web/WebTextCase.h"

#include <emscripten.h>

namespace hexaletra {

namespace {

// Upper-cases `length` UTF-16 units in place, code point by code point.
EM_JS(void, hx_upper, (char16_t* text, int length), {
    const base = text >> 1;
    for (let i = 0; i < length;) {
        const unit = HEAPU16[base + i];
        const next = i + 1 < length ? HEAPU16[base + i + 1] : 0;
        const pair = unit >= 0xd800 && unit <= 0xdbff && next >= 0xdc00 && next <= 0xdfff;
        const source = pair ? String.fromCharCode(unit, next) : String.fromCharCode(unit);
        const upper = source.toLocaleUpperCase("es-ES");
        if (upper.length === source.length) {
            for (let k = 0; k < upper.length; k++) HEAPU16[base + i + k] = upper.charCodeAt(k);
        }
        i += source.length;
    }
});

}  // namespace

std::u16string WebTextCase::toUpper(const std::u16string& text)
{
    std::u16string out = text;
    if (!out.empty()) hx_upper(out.data(), static_cast<int>(out.size()));
    return out;
}

}  // namespace hexaletra
