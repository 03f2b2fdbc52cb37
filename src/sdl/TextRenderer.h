#pragma once
// Label text through SDL_ttf: the font is found through fontconfig (DejaVu Sans, bold
// for bold labels). It measures runs for the text layout and renders the runs of a draw
// list as glyph textures, white for the scene renderer to tint or in their colour; a run that stays the same
// costs a cache look-up per frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "render/TextLayout.h"
#include "sdl/TextureCache.h"

struct SDL_Renderer;

namespace hexaletra {

class TextRenderer final : public TextMeasure {
public:
    TextRenderer(SDL_Renderer* renderer, Log* log);
    ~TextRenderer() override;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool available() const override;
    TextExtent measure(const std::u16string& text, bool bold, int pixelSize) override;
    int lineHeight(bool bold, int pixelSize) override;
    int lineSkip(bool bold, int pixelSize) override;

    // The run as a texture with alpha in `color` (RGBA bytes, R in the top byte; white to be
    // tinted when drawn), its size in *width, *height; null without a font.
    SDL_Texture* run(const std::u16string& text, bool bold, int pixelSize, unsigned long long frame, int* width,
                     int* height, std::uint32_t color = 0xFFFFFFFFu);
    void trim(unsigned long long frame);
    void clear();
    std::size_t cachedRuns() const;

    // The font file fontconfig picks for DejaVu Sans (bold or book); empty when none.
    static std::string findFontFile(bool bold);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hexaletra
