#include "views/HighContrast.h"

#include <array>
#include <cmath>
#include <functional>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "views/PlayState.h"
#include "platform/Services.h"
#include "progress/GamePreferencesManager.h"

namespace hexaletra {

namespace {

struct Pair {
    Color light, deep;
};

// The light palette's colours that carry or lie under text, and their deep forms. No deep
// form is a colour of the light palette, so applying twice changes nothing.
const std::array<Pair, 4> kPairs{{
    {Color::bytes(39, 190, 177), Color::bytes(0, 96, 90)},   // teal: bars, buttons, rank line
    {Color::bytes(20, 150, 140), Color::bytes(0, 60, 56)},   // the chosen tab
    {Color::bytes(235, 40, 75), Color::bytes(178, 0, 44)},   // accent: figures, centre tile
    {Color::bytes(140, 146, 142), Color::bytes(85, 90, 87)}, // muted text
}};

bool sameRgb(Color a, Color b)
{
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b);
}

Color swap(Color c, bool toDeep)
{
    for (const Pair& p : kPairs) {
        const Color from = toDeep ? p.light : p.deep;
        if (!sameRgb(c, from)) continue;
        Color to = toDeep ? p.deep : p.light;
        to.a = c.a;
        return to;
    }
    return c;
}

void recolour(SceneObject& obj, bool toDeep)
{
    if (Image* image = obj.image()) image->color = swap(image->color, toDeep);
    if (TextLabel* label = obj.label()) label->color = swap(label->color, toDeep);
    if (ProgressBar* bar = obj.progress()) bar->fillColor = swap(bar->fillColor, toDeep);
    for (const auto& child : obj.children()) recolour(*child, toDeep);
}

}  // namespace

Color HighContrast::deepen(Color c) { return swap(c, true); }
Color HighContrast::restore(Color c) { return swap(c, false); }

void HighContrast::Load()
{
    on = services().save->loadBool(kKey, false);
    showSwitch();
}

void HighContrast::Set(bool value)
{
    if (adjusting_) return;
    on = value;
    services().save->saveBool(kKey, on);
    log().info(std::string(">>>> HIGH CONTRAST: ") + (on ? "TRUE" : "FALSE"));
    if (!on && root) recolour(*root, false);
    // The palette applies the light colours, and then this one's, while it is on.
    if (game) game->repaint();
    showSwitch();
}

void HighContrast::Apply()
{
    if (!on || !root) return;
    recolour(*root, true);
    // The share and rate captions are black on teal in the light palette; on the deep teal
    // they turn white.
    if (game)
        for (TextLabel* caption : game->captionsOnTeal())
            if (caption) caption->color = Color::bytes(255, 255, 255);
}

void HighContrast::showSwitch()
{
    if (handle) handle->rect.anchoredPosition.x = on ? 45.0f : -45.0f;
    if (track && track->toggle() && track->toggle()->isOn != on) {
        adjusting_ = true;
        track->toggle()->isOn = on;
        adjusting_ = false;
    }
    if (track && track->image()) track->image()->color = on ? Color::bytes(0, 96, 90) : Color::bytes(190, 196, 192);
}

}  // namespace hexaletra
