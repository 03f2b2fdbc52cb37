/*
 * Queues callbacks with a weak token of the scene root and runs them in posting order, skipping
 * those whose token has expired.
 */
#include "overlays/SceneCallbacks.h"

#include "engine/Engine.h"

namespace hexaletra {

std::weak_ptr<bool> SceneCallbacks::sceneToken() const
{
    return engine_.root().token();
}

void SceneCallbacks::post(std::function<void()> callback)
{
    if (callback) queue_.push_back({sceneToken(), std::move(callback)});
}

void SceneCallbacks::post(std::function<void(bool)> callback, bool value)
{
    // Emptiness is checked before wrapping, because the lambda is never empty and the other post()
    // would queue it.
    if (callback) post([callback = std::move(callback), value] { callback(value); });
}

void SceneCallbacks::deliver()
{
    // Callbacks may post again; those wait for the next delivery.
    auto ready = std::move(queue_);
    queue_.clear();
    for (auto& e : ready)
        if (!e.scene.expired()) e.callback();
}

}  // namespace hexaletra
