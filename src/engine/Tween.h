#pragma once
// Tweens: opacity, position, anchored position, scale, rotation and colour over a
// duration with an easing curve (out-quad by default), delays, sequences, loops
// (a count, or endless ping-pong) and completion callbacks.
//
//   tweens().opacity(voidCanvas, 0.0f, Config::messageFadeOff).onComplete([this] { hideMSG(); });
//   auto& s = tweens().sequence();
//   s.append(tweens().scale(obj, big, 0.2f)).append(tweens().scale(obj, small, 0.2f)).onComplete(...);
//
// A tween takes its start value when it starts (after its delay), ends exactly on its
// target and calls its completion once, in the frame in which it ends. A new tween never
// stops an old one: two tweens on one property both run, the later-created one applied last.
// Tweens advance in scaled time; a tween whose object is destroyed dies without completing.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "platform/Types.h"

namespace hexaletra {

class SceneObject;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Value = std::array<float, 4>;

    Tween& ease(Ease curve) { ease_ = curve; return *this; }
    Tween& delay(float seconds) { delay_ = seconds; return *this; }
    // Number of plays (-1 without end); Yoyo plays every second one backwards.
    Tween& loops(int count, LoopType type = LoopType::Restart) { loops_ = count; loopType_ = type; return *this; }
    Tween& onComplete(std::function<void()> callback) { onComplete_ = std::move(callback); return *this; }
    // Sequence only: appends a tween that plays after the ones before it.
    Tween& append(Tween& next);

    void kill() { killed_ = true; }
    bool finished() const { return completed_ || killed_; }
    bool completed() const { return completed_; }

    // Engine side ----------------------------------------------------------------
    struct Binding {
        std::weak_ptr<bool> alive;
        std::function<Value()> get;
        std::function<void(const Value&)> set;
        int components = 1;
        const SceneObject* object = nullptr;  // the object it changes, when it is one
    };
    static std::shared_ptr<Tween> make(Binding binding, Value to, float duration, bool relative);
    static std::shared_ptr<Tween> makeSequence();
    // Advances by dt; returns the time left over when it completed in this call, or -1.
    float advance(float dt);

private:
    Binding binding_;
    Value from_{};
    Value to_{};
    Value by_{};
    bool relative_ = false;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool isSequence_ = false;
    bool inSequence_ = false;
    bool still_ = false;  // a move made under reduced motion (Tweens::setReducedMotion)
    unsigned long long bornFrame_ = 0;
    std::size_t current_ = 0;
    std::vector<std::shared_ptr<Tween>> steps_;
    std::function<void()> onComplete_;
    friend class Tweens;
    void apply(float p);
    bool targetAlive() const;
    void finish();
};

// The tween manager of an engine.
class Tweens {
public:
    // Group opacity when the object has one, else the alpha of its image, else of its label.
    Tween& opacity(SceneObject* obj, float to, float duration);
    Tween& imageAlpha(SceneObject* obj, float to, float duration);
    Tween& localMove(SceneObject* obj, Vec3 to, float duration);
    Tween& localMoveY(SceneObject* obj, float to, float duration);
    Tween& anchorMove(SceneObject* obj, Vec2 to, float duration);
    Tween& worldMoveY(SceneObject* obj, float to, float duration);
    Tween& scale(SceneObject* obj, Vec3 to, float duration);
    Tween& rotateTo(SceneObject* obj, float degrees, float duration);
    // Relative turn: a further `degrees` from the angle at start (360 is a full turn).
    Tween& rotateBy(SceneObject* obj, float degrees, float duration);
    Tween& color(SceneObject* obj, Color to, float duration);      // image colour
    Tween& textColor(SceneObject* obj, Color to, float duration);  // label colour
    Tween& progress(SceneObject* obj, float to, float duration);   // progress bar value
    // A generic float; `alive` ties it to an object's life.
    Tween& value(std::weak_ptr<bool> alive, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration);
    Tween& sequence();

    // The engine tells the frame number before each frame; a tween is first advanced
    // in the frame after the one in which it was made.
    void setFrame(unsigned long long frame) { frame_ = frame; }
    // Advances every tween by dt (scaled); completion callbacks run here.
    void update(float dt);
    void clear();
    std::size_t activeCount() const;
    // Endless tweens (loops(-1), the decorative pulses) stand still while paused and go on
    // from where they stood when resumed.
    void setEndlessPaused(bool paused) { endlessPaused_ = paused; }
    bool endlessPaused() const { return endlessPaused_; }
    // Reduced motion (the player's system asks for it): moves, scales and turns made from
    // now on jump to their target in one frame, and repeated ones (pulses, shakes, bounces)
    // do not move at all; fades and colour changes play as ever.
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool reducedMotion() const { return reducedMotion_; }
    // True while a tween would change something seen in the next frames: a paused endless
    // tween does not, nor an endless one on a hidden object.
    bool moving() const;

private:
    Tween& add(std::shared_ptr<Tween> t);
    Tween& addMotion(std::shared_ptr<Tween> t);
    std::vector<std::shared_ptr<Tween>> tweens_;
    unsigned long long frame_ = 0;
    bool endlessPaused_ = false;
    bool reducedMotion_ = false;
};

}  // namespace hexaletra
