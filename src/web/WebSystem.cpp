#include "web/WebSystem.h"

#include <emscripten.h>

#include "engine/Engine.h"
#include "platform/Log.h"

namespace hexaletra {

namespace {

EM_JS(void, hx_keep_awake, (), { globalThis.hexaletraPage.keepAwake(); });
EM_JS(int, hx_canvas_width, (), { return globalThis.hexaletraPage.canvas.width; });
EM_JS(int, hx_canvas_height, (), { return globalThis.hexaletraPage.canvas.height; });
// The canvas' pixels as RGB into `out` (width x height x 3 bytes).
EM_JS(void, hx_read_canvas, (unsigned char* out, int width, int height), {
    const canvas = globalThis.hexaletraPage.canvas;
    const data = canvas.getContext("2d").getImageData(0, 0, width, height).data;
    for (let i = 0, o = out; i < width * height; i++, o += 3) {
        HEAPU8[o] = data[i * 4];
        HEAPU8[o + 1] = data[i * 4 + 1];
        HEAPU8[o + 2] = data[i * 4 + 2];
    }
});
EM_JS(int, hx_keep_picture, (const char* path, const unsigned char* rgb, int width, int height), {
    return globalThis.hexaletraPage.keepPicture(UTF8ToString(path), HEAPU8.subarray(rgb, rgb + width * height * 3),
                                                width, height) ? 1 : 0;
});

}  // namespace

void WebSystem::setScreenNeverSleeps() { hx_keep_awake(); }

void WebSystem::setFrameCap(int framesPerSecond)
{
    frameCap_ = framesPerSecond;
    if (engine_ && frameCap_ > 0) engine_->setFrameCap(frameCap_);
}

void WebSystem::attachEngine(Engine* engine)
{
    engine_ = engine;
    if (engine_ && frameCap_ > 0) engine_->setFrameCap(frameCap_);
}

void WebSystem::quit() { log_.info("quit: a page stays open; the game goes on"); }

int WebSystem::screenWidthPixels() { return hx_canvas_width(); }
int WebSystem::screenHeightPixels() { return hx_canvas_height(); }

RgbImage WebSystem::readScreen()
{
    RgbImage image;
    image.width = hx_canvas_width();
    image.height = hx_canvas_height();
    if (image.width <= 0 || image.height <= 0) return {};
    image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    hx_read_canvas(image.rgb.data(), image.width, image.height);
    return image;
}

bool WebSystem::writePng(const RgbImage& image, const std::string& path)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return false;
    return hx_keep_picture(path.c_str(), image.rgb.data(), image.width, image.height) != 0;
}

}  // namespace hexaletra
