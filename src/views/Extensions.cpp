/*
 * Adds an audio source to an object and sets it up completely before any playback, so play()
 * starts with the clip, loop and volume already in place.
 */
#include "views/Extensions.h"

#include <utility>

#include "engine/SceneObject.h"

namespace hexaletra::Utils {

AudioSource* Extensions::AddAudio(SceneObject* obj, AudioClipPtr clip, bool loop, bool playAwake, float volume)
{
    if (!obj) return nullptr;
    AudioSource& source = obj->addAudioSource();
    source.clip = std::move(clip);
    source.loop = loop;
    source.playOnAwake = playAwake;
    source.volume = volume;
    if (playAwake) source.play();
    return &source;
}

}  // namespace hexaletra::Utils
