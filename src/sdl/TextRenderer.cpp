#include "sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <unordered_map>

#include "platform/Text.h"
#include "sdl/TextMarkup.h"

namespace hexaletra {

namespace {

struct LayoutKey {
    std::u16string text;
    int pixelSize = 0;
    int boxWidth = 0, boxHeight = 0;
    bool bold = false, wrap = false, shrink = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
};

struct LayoutKeyHash {
    std::size_t operator()(const LayoutKey& k) const
    {
        std::size_t h = std::hash<std::u16string>{}(k.text);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<std::size_t>(k.pixelSize));
        mix(static_cast<std::size_t>(k.boxWidth) * 65537u + static_cast<std::size_t>(k.boxHeight));
        mix((k.bold ? 1u : 0u) | (k.wrap ? 2u : 0u) | (k.shrink ? 4u : 0u) |
            (static_cast<std::size_t>(k.hAlign) << 3) | (static_cast<std::size_t>(k.vAlign) << 5));
        return h;
    }
};

enum class TokenKind { Word, Space, Newline };

struct Token {
    std::size_t run = 0;
    std::u16string text;
    TokenKind kind = TokenKind::Word;
};

std::vector<Token> tokenize(const std::vector<TextRun>& runs)
{
    std::vector<Token> tokens;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::u16string& t = runs[r].text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == u'\n') {
                tokens.push_back({r, u"", TokenKind::Newline});
                ++i;
            } else if (t[i] == u' ') {
                tokens.push_back({r, u" ", TokenKind::Space});
                ++i;
            } else {
                std::size_t j = i;
                while (j < t.size() && t[j] != u' ' && t[j] != u'\n') ++j;
                tokens.push_back({r, t.substr(i, j - i), TokenKind::Word});
                i = j;
            }
        }
    }
    return tokens;
}

struct Segment {
    std::size_t run = 0;
    std::u16string text;
    int width = 0;
};
struct Line {
    std::vector<Segment> segments;
    int width = 0;
};

const char* const kFallbackFonts[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

}  // namespace

struct TextRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    Log* log = nullptr;
    bool ttfReady = false;
    TTF_Font* fonts[2] = {nullptr, nullptr};  // book, bold
    FrameCache<LayoutKey, TextLayout, LayoutKeyHash> cache;
    bool reportedMissing = false;

    TTF_Font* font(bool bold, int pixels)
    {
        TTF_Font* f = fonts[bold ? 1 : 0];
        if (!f) f = fonts[bold ? 0 : 1];  // one weight stands in for the other
        if (f) TTF_SetFontSize(f, std::max(1, pixels));
        return f;
    }

    int measure(TTF_Font* f, const std::u16string& text)
    {
        if (text.empty()) return 0;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, toUtf8(text).c_str(), &w, &h) != 0) return 0;
        return w;
    }

    std::vector<Line> breakLines(TTF_Font* f, const std::vector<Token>& tokens, bool wrap, int boxWidth)
    {
        std::vector<Line> lines(1);
        auto add = [&](Line& line, const Token& t) {
            if (!line.segments.empty() && line.segments.back().run == t.run)
                line.segments.back().text += t.text;
            else
                line.segments.push_back({t.run, t.text, 0});
        };
        int lineWidth = 0;
        std::vector<const Token*> pendingSpaces;
        int pendingWidth = 0;
        for (const Token& t : tokens) {
            if (t.kind == TokenKind::Newline) {
                for (const Token* s : pendingSpaces) add(lines.back(), *s);
                pendingSpaces.clear();
                pendingWidth = 0;
                lines.emplace_back();
                lineWidth = 0;
                continue;
            }
            const int w = measure(f, t.text);
            if (t.kind == TokenKind::Space) {
                pendingSpaces.push_back(&t);
                pendingWidth += w;
                continue;
            }
            if (wrap && boxWidth > 0 && !lines.back().segments.empty() && lineWidth + pendingWidth + w > boxWidth) {
                lines.emplace_back();  // the spaces at the break are dropped
                lineWidth = 0;
            } else {
                for (const Token* s : pendingSpaces) add(lines.back(), *s);
                lineWidth += pendingWidth;
            }
            pendingSpaces.clear();
            pendingWidth = 0;
            add(lines.back(), t);
            lineWidth += w;
        }
        for (const Token* s : pendingSpaces) add(lines.back(), *s);
        for (Line& line : lines) {
            line.width = 0;
            for (Segment& s : line.segments) {
                s.width = measure(f, s.text);
                line.width += s.width;
            }
        }
        return lines;
    }

    static int textHeight(TTF_Font* f, std::size_t lines)
    {
        if (lines == 0) return 0;
        return static_cast<int>(lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f);
    }

    static int widest(const std::vector<Line>& lines)
    {
        int w = 0;
        for (const Line& l : lines) w = std::max(w, l.width);
        return w;
    }

    TextLayout build(const LayoutKey& key)
    {
        TextLayout out;
        const auto runs = parseColorMarkup(key.text);
        const auto tokens = tokenize(runs);
        auto linesAt = [&](int px, TTF_Font*& f) {
            f = font(key.bold, px);
            return breakLines(f, tokens, key.wrap, key.boxWidth);
        };
        auto fits = [&](const std::vector<Line>& lines, TTF_Font* f) {
            return (key.boxWidth <= 0 || widest(lines) <= key.boxWidth) &&
                   (key.boxHeight <= 0 || textHeight(f, lines.size()) <= key.boxHeight);
        };
        int px = key.pixelSize;
        TTF_Font* f = nullptr;
        std::vector<Line> lines = linesAt(px, f);
        if (key.shrink && !fits(lines, f) && px > 1) {
            // The largest size that fits, down to a floor where text stops being text.
            int lo = std::min(px - 1, 6), hi = px - 1, best = lo;
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                auto trial = linesAt(mid, f);
                if (fits(trial, f)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            px = best;
            lines = linesAt(px, f);
        }
        out.pixelSize = px;
        out.lines = static_cast<int>(lines.size());
        out.width = static_cast<float>(widest(lines));
        out.height = static_cast<float>(textHeight(f, lines.size()));
        float top = 0.0f;
        if (key.vAlign == VAlign::Middle) top = (static_cast<float>(key.boxHeight) - out.height) * 0.5f;
        if (key.vAlign == VAlign::Bottom) top = static_cast<float>(key.boxHeight) - out.height;
        const SDL_Color white{255, 255, 255, 255};
        const int skip = TTF_FontLineSkip(f);
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const Line& line = lines[li];
            float x = 0.0f;
            if (key.hAlign == HAlign::Center) x = (static_cast<float>(key.boxWidth) - static_cast<float>(line.width)) * 0.5f;
            if (key.hAlign == HAlign::Right) x = static_cast<float>(key.boxWidth - line.width);
            const float y = top + static_cast<float>(static_cast<int>(li) * skip);
            for (const Segment& s : line.segments) {
                const bool blank = s.text.find_first_not_of(u' ') == std::u16string::npos;
                if (!blank) {
                    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, toUtf8(s.text).c_str(), white);
                    if (surface) {
                        TexturePtr tex(SDL_CreateTextureFromSurface(renderer, surface));
                        if (tex) {
                            SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
                            SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
                            TextPiece p;
                            p.texture = tex.get();
                            p.width = surface->w;
                            p.height = surface->h;
                            p.x = std::round(x);
                            p.y = std::round(y);
                            p.color = runs[s.run].color;
                            out.pieces.push_back(p);
                            out.textures.push_back(std::move(tex));
                        }
                        SDL_FreeSurface(surface);
                    }
                }
                x += static_cast<float>(s.width);
            }
        }
        return out;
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
        TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), 32);
        if (!f) f = TTF_OpenFont(kFallbackFonts[bold], 32);
        impl_->fonts[bold] = f;
    }
    if (!impl_->fonts[0] && !impl_->fonts[1] && log)
        log->error("text: no font found (install fonts-dejavu-core); labels are not drawn");
}

TextRenderer::~TextRenderer()
{
    impl_->cache.clear();
    for (TTF_Font*& f : impl_->fonts)
        if (f) TTF_CloseFont(f);
    if (impl_->ttfReady) TTF_Quit();
}

bool TextRenderer::available() const { return impl_->fonts[0] || impl_->fonts[1]; }

const TextLayout* TextRenderer::layout(const TextLabel& label, float pixelsPerUnit, float boxWidth, float boxHeight,
                                       unsigned long long frame)
{
    if (label.text.empty() || !available()) return nullptr;
    LayoutKey key;
    key.text = label.text;
    key.pixelSize = std::max(1, static_cast<int>(std::lround(label.size * pixelsPerUnit)));
    key.boxWidth = std::max(0, static_cast<int>(std::lround(boxWidth)));
    key.boxHeight = std::max(0, static_cast<int>(std::lround(boxHeight)));
    key.bold = label.bold;
    key.wrap = label.wrap;
    key.shrink = label.shrinkToFit;
    key.hAlign = label.hAlign;
    key.vAlign = label.vAlign;
    if (TextLayout* hit = impl_->cache.find(key, frame)) return hit;
    TextLayout built = impl_->build(key);
    std::size_t bytes = 256;
    for (const TextPiece& p : built.pieces) bytes += static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
    return &impl_->cache.insert(key, std::move(built), bytes, frame);
}

void TextRenderer::trim(unsigned long long frame) { impl_->cache.trim(frame); }

void TextRenderer::clear() { impl_->cache.clear(); }

std::size_t TextRenderer::cachedLayouts() const { return impl_->cache.size(); }

std::string TextRenderer::findFontFile(bool bold)
{
    std::string found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (!pattern) return found;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            std::error_code ec;
            const std::string path(reinterpret_cast<const char*>(file));
            if (std::filesystem::exists(path, ec)) found = path;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace hexaletra
