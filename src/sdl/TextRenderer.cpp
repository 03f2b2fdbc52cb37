/*
 * Turns UTF-16 labels into sizes and glyph textures. The constructor opens one book and one bold
 * font, and measuring, line metrics and rendering all get theirs from Impl::font, which resizes
 * the shared font object on demand; a font pointer therefore holds its size only until the next
 * such call. run() looks for a finished texture in the cache and renders on a miss. The frame
 * numbers given to run() and trim() are passed on to that cache.
 */
#include "sdl/TextRenderer.h"

#include <cstdint>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/Text.h"

namespace hexaletra {

namespace {

// Holds what decides the pixels of a run, so the same word in two colours makes two entries.
// pixelSize is kept as asked: sizes 0 and 1 are separate keys although font() renders both at 1.
struct RunKey {
    std::u16string text;
    int pixelSize = 0;
    bool bold = false;
    std::uint32_t color = 0xFFFFFFFFu;
    friend bool operator==(const RunKey&, const RunKey&) = default;
};

struct RunKeyHash {
    std::size_t operator()(const RunKey& k) const
    {
        // Each term comes from a field that operator== compares, so equal keys hash alike. The
        // multipliers spread small values such as a pixel size over the upper bits.
        return std::hash<std::u16string>{}(k.text) ^ (static_cast<std::size_t>(k.pixelSize) * 2654435761u) ^
               (k.bold ? 0x9e3779b97f4a7c15ull : 0u) ^ (static_cast<std::size_t>(k.color) * 0x100000001b3ull);
    }
};

struct RunTexture {
    TexturePtr texture;
    int width = 0, height = 0;
};

const char* const kFallbackFonts[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

}  // namespace

struct TextRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    Log* log = nullptr;
    bool ttfReady = false;
    TTF_Font* fonts[2] = {nullptr, nullptr};  // book, bold
    int sizes[2] = {0, 0};                    // the size each font is set to
    FrameCache<RunKey, RunTexture, RunKeyHash> runs;

    // The font of that weight at that size (one weight stands in for the other).
    TTF_Font* font(bool bold, int pixels)
    {
        int i = bold ? 1 : 0;
        // With one weight missing the index flips to the other; with both missing the result is
        // null, which the callers turn into zero sizes or an empty run.
        if (!fonts[i]) i = 1 - i;
        TTF_Font* f = fonts[i];
        pixels = std::max(1, pixels);
        // Setting a size makes SDL_ttf drop its rendered glyphs, so it is done just when the size
        // differs from the one recorded.
        if (f && sizes[i] != pixels) {
            TTF_SetFontSize(f, pixels);
            sizes[i] = pixels;
        }
        return f;
    }
};

TextRenderer::TextRenderer(SDL_Renderer* renderer, Log* log) : impl_(std::make_unique<Impl>())
{
    impl_->renderer = renderer;
    impl_->log = log;
    if (TTF_Init() != 0) {
        if (log) log->error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
    impl_->ttfReady = true;
    for (int bold = 0; bold < 2; ++bold) {
        std::string file = findFontFile(bold != 0);
        // 32 is a starting size that font() replaces when another is asked for; it must agree with
        // the value stored in sizes below.
        TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), 32);
        // Reached when fontconfig named no file and also when the file it named would not open.
        if (!f) f = TTF_OpenFont(kFallbackFonts[bold], 32);
        impl_->fonts[bold] = f;
        impl_->sizes[bold] = 32;
    }
    if (!impl_->fonts[0] && !impl_->fonts[1] && log)
        log->error("text: no font found (install fonts-dejavu-core); labels are not drawn");
}

TextRenderer::~TextRenderer()
{
    // SDL frees a renderer's textures along with it, so this object has to go, or be cleared,
    // before the renderer does. Fonts are closed before TTF_Quit, which is called just when
    // TTF_Init succeeded.
    impl_->runs.clear();
    for (TTF_Font*& f : impl_->fonts)
        if (f) TTF_CloseFont(f);
    if (impl_->ttfReady) TTF_Quit();
}

bool TextRenderer::available() const { return impl_->fonts[0] || impl_->fonts[1]; }

TextExtent TextRenderer::measure(const std::u16string& text, bool bold, int pixelSize)
{
    TTF_Font* f = impl_->font(bold, pixelSize);
    if (!f || text.empty()) return {};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, toUtf8(text).c_str(), &w, &h) != 0) return {};
    return {w, h};
}

int TextRenderer::lineHeight(bool bold, int pixelSize)
{
    TTF_Font* f = impl_->font(bold, pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

int TextRenderer::lineSkip(bool bold, int pixelSize)
{
    TTF_Font* f = impl_->font(bold, pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

SDL_Texture* TextRenderer::run(const std::u16string& text, bool bold, int pixelSize, unsigned long long frame,
                               int* width, int* height, std::uint32_t color)
{
    RunKey key{text, pixelSize, bold, color};
    RunTexture* hit = impl_->runs.find(key, frame);
    if (!hit) {
        RunTexture made;
        if (TTF_Font* f = impl_->font(bold, pixelSize)) {
            // The casts keep the low byte of each shift: 0xFF8000C0 gives red 0xFF, green 0x80,
            // blue 0x00 and alpha 0xC0.
            const SDL_Color in{static_cast<Uint8>(color >> 24), static_cast<Uint8>(color >> 16),
                               static_cast<Uint8>(color >> 8), static_cast<Uint8>(color)};
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, toUtf8(text).c_str(), in)) {
                made.texture.reset(SDL_CreateTextureFromSurface(impl_->renderer, surface));
                if (made.texture) {
                    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);
                    made.width = surface->w;
                    made.height = surface->h;
                }
                SDL_FreeSurface(surface);
            }
        }
        // The flat 64 gives an entry without pixels a cost too; a run of 100x20 counts as 64 +
        // 8000 = 8064 bytes.
        const std::size_t bytes = 64 + static_cast<std::size_t>(made.width) * static_cast<std::size_t>(made.height) * 4;
        // A failed rendering is stored as well, with a null texture and size 0x0, so it is not
        // tried again while the entry stays cached.
        hit = &impl_->runs.insert(key, std::move(made), bytes, frame);
    }
    if (width) *width = hit->width;
    if (height) *height = hit->height;
    return hit->texture.get();
}

void TextRenderer::trim(unsigned long long frame) { impl_->runs.trim(frame); }

void TextRenderer::clear() { impl_->runs.clear(); }

std::size_t TextRenderer::cachedRuns() const { return impl_->runs.size(); }

std::string TextRenderer::findFontFile(bool bold)
{
    std::string found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (!pattern) return found;
    // Both substitutions have to come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The match is the nearest installed font, so it can belong to another family when DejaVu Sans
    // is absent.
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            std::error_code ec;
            // The string belongs to `match`, so it is copied before the pattern is destroyed.
            const std::string path(reinterpret_cast<const char*>(file));
            if (std::filesystem::exists(path, ec)) found = path;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace hexaletra
