/*
 * Gives the scene's parts their behaviour beyond storing values: hit shapes, toggle switching and
 * playback. A press on a toggle goes through setIsOn, which settles the rest of the group before
 * it tells the toggle's own listeners. Playback reaches the engine through the part's owner, so a
 * sound source without an owner or engine stays silent.
 */
#include "engine/Parts.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace hexaletra {

float Image::alphaAt(Vec2 uv) const
{
    if (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f) return 0.0f;
    switch (shape) {
    case Shape::Rect:
    case Shape::RoundedRect:
        return color.a;
    case Shape::Circle: {
        const float dx = uv.x - 0.5f, dy = uv.y - 0.5f;
        return dx * dx + dy * dy <= 0.25f ? color.a : 0.0f;
    }
    case Shape::Hexagon: {
        // Pointy-top hexagon inscribed in the rect.
        const float x = std::fabs(uv.x - 0.5f) * 2.0f;  // 0..1
        const float y = std::fabs(uv.y - 0.5f) * 2.0f;  // 0..1
        // At the left or right edge x is 1, so y may reach only 0.5; in the middle column x is 0
        // and y may reach 1, the tip.
        return (y <= 1.0f - 0.5f * x) ? color.a : 0.0f;
    }
    case Shape::Picture: {
        if (!picture || picture->width <= 0 || picture->height <= 0) return 0.0f;
        // A uv.x of exactly 1 gives the picture's width, one past the last column, hence the
        // clamp.
        const int px = std::min(picture->width - 1, static_cast<int>(uv.x * static_cast<float>(picture->width)));
        const int py = std::min(picture->height - 1,
                                static_cast<int>((1.0f - uv.y) * static_cast<float>(picture->height)));
        return color.a * static_cast<float>(picture->alphaAt(px, py)) / 255.0f;
    }
    }
    return color.a;
}

int Toggle::addListener(std::function<void(bool)> listener)
{
    const int id = nextId_++;
    listeners_[id] = std::move(listener);
    return id;
}

void Toggle::removeListener(int id)
{
    listeners_.erase(id);
}

void Toggle::setIsOn(bool on)
{
    if (isOn == on) return;
    isOn = on;
    if (on && group) {
        // The calls with false skip this block, so switching the others off does not go round the
        // group again.
        for (Toggle* other : group->members)
            if (other != this && other->isOn) other->setIsOn(false);
    }
    // Copy: a listener may remove itself.
    auto copy = listeners_;
    for (auto& [id, l] : copy)
        if (l) l(on);
}

void Toggle::press()
{
    if (isOn && group && !group->allowSwitchOff) return;
    setIsOn(!isOn);
}

void ParticleEffect::play()
{
    ++playCount;
    if (owner && owner->engine()) playedAt = owner->engine()->time();
}

void AudioSource::play()
{
    if (!clip || !owner || !owner->engine()) return;
    Audio* audio = owner->engine()->services().audio;
    if (!audio) return;
    // One source holds one voice, so playing again cuts off the earlier sound.
    if (voice >= 0) audio->stop(voice);
    voice = audio->play(clip, volume, loop);
}

void AudioSource::stop()
{
    if (voice < 0 || !owner || !owner->engine()) return;
    if (Audio* audio = owner->engine()->services().audio) audio->stop(voice);
    voice = -1;
}

}  // namespace hexaletra
