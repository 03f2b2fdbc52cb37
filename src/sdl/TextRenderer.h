#pragma once
// Label text through SDL_ttf: the font is found through fontconfig (DejaVu Sans, bold
// for bold labels), laid out at the real pixel size of the label's box (alignment, wrap,
// shrink to fit, colour runs) and kept as white glyph textures that the renderer tints.
// A label that does not change costs a cache look-up per frame.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Parts.h"
#include "platform/Log.h"
#include "sdl/TextureCache.h"

struct SDL_Renderer;

namespace hexaletra {

struct TextPiece {
    SDL_Texture* texture = nullptr;  // owned by the layout
    int width = 0, height = 0;       // pixels
    float x = 0.0f, y = 0.0f;        // top-left from the box's top-left, pixels, y down
    std::optional<Color> color;      // none: the label's colour
};

struct TextLayout {
    int pixelSize = 0;  // the font size used after shrinking
    int lines = 0;
    float width = 0.0f, height = 0.0f;  // the text's extent, pixels
    std::vector<TexturePtr> textures;
    std::vector<TextPiece> pieces;
};

class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, Log* log);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when no font could be opened: labels are then not drawn.
    bool available() const;
    // The label laid out in a box of that many pixels, at `pixelsPerUnit` pixels per canvas unit.
    // Null for empty text or without fonts.
    const TextLayout* layout(const TextLabel& label, float pixelsPerUnit, float boxWidth, float boxHeight,
                             unsigned long long frame);
    void trim(unsigned long long frame);
    void clear();
    std::size_t cachedLayouts() const;

    // The font file fontconfig picks for DejaVu Sans (bold or book); empty when none.
    static std::string findFontFile(bool bold);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hexaletra
