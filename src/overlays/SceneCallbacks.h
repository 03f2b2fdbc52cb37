#pragma once
// Callbacks handed back in a later frame, on the main thread, and only to the scene
// that was current when they were posted: a scene reload drops them, because the
// objects they would touch are gone.

#include <functional>
#include <memory>
#include <vector>

namespace hexaletra {

class Engine;

class SceneCallbacks {
public:
    explicit SceneCallbacks(Engine& engine) : engine_(engine) {}

    // Queues a callback for the next deliver(); an empty one is ignored.
    void post(std::function<void()> callback);
    // Queues a call of `callback(value)`.
    void post(std::function<void(bool)> callback, bool value);
    // Runs the queued callbacks whose scene still exists; drops the others.
    void deliver();
    std::size_t pending() const { return queue_.size(); }

    // A token of the current scene: expires when that scene is unloaded.
    std::weak_ptr<bool> sceneToken() const;

private:
    struct Entry {
        std::weak_ptr<bool> scene;
        std::function<void()> callback;
    };
    Engine& engine_;
    std::vector<Entry> queue_;
};

}  // namespace hexaletra
