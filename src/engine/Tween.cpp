/*
 * Runs timed changes of scene values. The factories on Tweens bind a getter and a setter to a
 * liveness token and put the tween on a shared list, which update walks once per call. A tween
 * waits out its delay, reads its start value, then writes eased values through the setter until
 * its plays are done or its target dies. A sequence drives its steps one after another and hands
 * on unused time. Movement, scale and rotation go through addMotion and obey reduced motion;
 * fades, colours and progress go through add and do not.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace hexaletra {

std::shared_ptr<Tween> Tween::make(Binding binding, Value to, float duration, bool relative)
{
    auto t = std::make_shared<Tween>();
    t->binding_ = std::move(binding);
    t->relative_ = relative;
    // A relative tween keeps only the distance for now; its target is worked out in advance, once
    // the start value is known.
    if (relative)
        t->by_ = to;
    else
        t->to_ = to;
    t->duration_ = duration;
    return t;
}

std::shared_ptr<Tween> Tween::makeSequence()
{
    auto t = std::make_shared<Tween>();
    t->isSequence_ = true;
    return t;
}

Tween& Tween::append(Tween& next)
{
    if (!isSequence_) return *this;
    // The flag makes Tweens::update skip this step and drop it from the list; the shared pointer
    // stored next then keeps it alive.
    next.inSequence_ = true;
    steps_.push_back(next.shared_from_this());
    return *this;
}

bool Tween::targetAlive() const
{
    if (isSequence_) return true;
    // An empty token counts as dead, so a tween made for a null object is killed before its getter
    // or setter can use the pointer.
    auto a = binding_.alive.lock();
    return a && *a;
}

void Tween::apply(float p)
{
    if (!binding_.set) return;
    const float e = hexaletra::ease(ease_, p);
    Value v{};
    for (int i = 0; i < 4; ++i) v[static_cast<std::size_t>(i)] = from_[static_cast<std::size_t>(i)] +
        (to_[static_cast<std::size_t>(i)] - from_[static_cast<std::size_t>(i)]) * e;
    // Both ends are written exactly, whatever the ease curve or rounding made of them.
    if (p >= 1.0f) v = to_;
    if (p <= 0.0f) v = from_;
    binding_.set(v);
}

void Tween::finish()
{
    completed_ = true;
    if (onComplete_) {
        // The callback is moved out before it runs, so it is called once and may set a new one
        // without destroying itself in mid-call.
        auto cb = std::move(onComplete_);
        onComplete_ = nullptr;
        cb();
    }
}

float Tween::advance(float dt)
{
    // A negative result means there is no time to hand on: the tween is still running or was
    // stopped. Zero or more is the time left over after it completed.
    if (finished()) return -1.0f;
    if (!targetAlive()) {
        killed_ = true;
        return -1.0f;
    }
    if (isSequence_) {
        float left = dt;
        while (current_ < steps_.size()) {
            Tween& step = *steps_[current_];
            // With a first step of 0.2 s and an advance of 0.25 s, that step returns about 0.05
            // and the next one starts with it, so a sequence does not lose time at its joints.
            float rest = step.advance(left);
            // A step whose target has died ends the whole sequence without running the sequence's
            // completion callback.
            if (step.killed_ && !step.completed_) {
                killed_ = true;
                return -1.0f;
            }
            if (rest < 0.0f) return -1.0f;
            ++current_;
            left = rest;
        }
        // Reached when no step is left, so an empty sequence completes on its first advance and
        // returns all of dt.
        finish();
        return left;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) return -1.0f;
    if (!started_) {
        started_ = true;
        // Read only after the delay, so the tween starts from wherever earlier tweens or steps
        // have left the value.
        from_ = binding_.get ? binding_.get() : Value{};
        if (relative_)
            for (std::size_t i = 0; i < 4; ++i) to_[i] = from_[i] + by_[i];
    }
    const float local = elapsed_ - delay_;
    if (still_) {
        // Reduced motion: a single move lands on its target at once; pulses, shakes and
        // other repeated moves leave the object where it stands.
        if (loops_ == 1) apply(1.0f);
        // The delay has been waited out and the completion callback still runs, so whatever is
        // chained to it goes on.
        finish();
        return local;
    }
    // Handled apart because the cycle count below divides by the duration.
    if (duration_ <= 0.0f) {
        apply(1.0f);
        finish();
        return local;
    }
    const bool yoyo = loopType_ == LoopType::Yoyo;
    if (loops_ >= 0) {
        const float total = duration_ * static_cast<float>(std::max(loops_, 1));
        // The tolerance keeps a rounding error from costing one more frame. It also lets local
        // fall just short of total, so the result is held at 0; a negative one would read as still
        // running.
        if (local >= total - 1e-6f) {
            const int plays = std::max(loops_, 1);
            // An even number of yoyo plays ends back at the start: with 2, out and back, progress
            // is 0. A loop count of 0 is treated as one play.
            apply(yoyo && plays % 2 == 0 ? 0.0f : 1.0f);
            finish();
            return std::max(0.0f, local - total);
        }
    }
    // With a duration of 0.5 and 0.8 s gone, cycles is 1.6, so the second play is at 0.6. For a
    // yoyo that play runs backwards, which makes it 0.4.
    const float cycles = local / duration_;
    const float whole = std::floor(cycles);
    float p = cycles - whole;
    const bool backwards = yoyo && (static_cast<long long>(whole) % 2 == 1);
    if (backwards) p = 1.0f - p;
    apply(p);
    return -1.0f;
}

// ---------------------------------------------------------------------------

Tween& Tweens::add(std::shared_ptr<Tween> t)
{
    // Update passes over a tween until the frame count has moved beyond this number, so one made
    // during a frame does not advance in it.
    t->bornFrame_ = frame_;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& Tweens::addMotion(std::shared_ptr<Tween> t)
{
    // The setting is taken when the tween is made.
    t->still_ = reducedMotion_;
    return add(std::move(t));
}

namespace {
Tween::Binding bind(SceneObject* obj, int components, std::function<Tween::Value()> get,
                    std::function<void(const Tween::Value&)> set)
{
    Tween::Binding b;
    // With no object the token stays empty, which targetAlive reports as dead.
    if (obj) b.alive = obj->token();
    b.object = obj;
    b.components = components;
    b.get = std::move(get);
    b.set = std::move(set);
    return b;
}
}  // namespace

Tween& Tweens::opacity(SceneObject* obj, float to, float duration)
{
    // A group wins, as it fades the whole subtree. The label is chosen only when there is no
    // image, so an object with both fades its image alone.
    if (obj && obj->group()) {
        return add(Tween::make(bind(obj, 1, [obj] { return Tween::Value{obj->group()->alpha}; },
                                    [obj](const Tween::Value& v) { obj->group()->alpha = v[0]; }),
                               {to}, duration, false));
    }
    if (obj && !obj->image() && obj->label()) {
        return add(Tween::make(bind(obj, 1, [obj] { return Tween::Value{obj->label()->color.a}; },
                                    [obj](const Tween::Value& v) { obj->label()->color.a = v[0]; }),
                               {to}, duration, false));
    }
    return imageAlpha(obj, to, duration);
}

Tween& Tweens::imageAlpha(SceneObject* obj, float to, float duration)
{
    return add(Tween::make(bind(obj, 1,
                                [obj] { return Tween::Value{obj->image() ? obj->image()->color.a : 0.0f}; },
                                [obj](const Tween::Value& v) {
                                    // Without an image the setter does nothing, yet the tween
                                    // still runs its time and completes.
                                    if (obj->image()) obj->image()->color.a = v[0];
                                }),
                           {to}, duration, false));
}

Tween& Tweens::localMove(SceneObject* obj, Vec3 to, float duration)
{
    return addMotion(Tween::make(bind(obj, 3,
                                      [obj] {
                                          Vec3 p = obj->localPosition();
                                          return Tween::Value{p.x, p.y, p.z};
                                      },
                                      [obj](const Tween::Value& v) { obj->setLocalPosition({v[0], v[1], v[2]}); }),
                                 {to.x, to.y, to.z}, duration, false));
}

Tween& Tweens::localMoveY(SceneObject* obj, float to, float duration)
{
    // Writes y alone, so another tween can move x meanwhile; localMove sets all three axes on
    // every step.
    return addMotion(Tween::make(bind(obj, 1, [obj] { return Tween::Value{obj->rect.anchoredPosition.y}; },
                                      [obj](const Tween::Value& v) { obj->rect.anchoredPosition.y = v[0]; }),
                                 {to}, duration, false));
}

Tween& Tweens::anchorMove(SceneObject* obj, Vec2 to, float duration)
{
    return addMotion(Tween::make(bind(obj, 2,
                                      [obj] {
                                          return Tween::Value{obj->rect.anchoredPosition.x, obj->rect.anchoredPosition.y};
                                      },
                                      [obj](const Tween::Value& v) { obj->rect.anchoredPosition = {v[0], v[1]}; }),
                                 {to.x, to.y}, duration, false));
}

Tween& Tweens::worldMoveY(SceneObject* obj, float to, float duration)
{
    return addMotion(Tween::make(bind(obj, 1, [obj] { return Tween::Value{obj->worldPosition().y}; },
                                      [obj](const Tween::Value& v) {
                                          // The position is read again on each step, so changes
                                          // that others make to x and z survive.
                                          Vec3 p = obj->worldPosition();
                                          p.y = v[0];
                                          obj->setWorldPosition(p);
                                      }),
                                 {to}, duration, false));
}

Tween& Tweens::scale(SceneObject* obj, Vec3 to, float duration)
{
    return addMotion(Tween::make(bind(obj, 3,
                                      [obj] {
                                          Vec3 s = obj->rect.localScale;
                                          return Tween::Value{s.x, s.y, s.z};
                                      },
                                      [obj](const Tween::Value& v) { obj->rect.localScale = {v[0], v[1], v[2]}; }),
                                 {to.x, to.y, to.z}, duration, false));
}

Tween& Tweens::rotateTo(SceneObject* obj, float degrees, float duration)
{
    return addMotion(Tween::make(bind(obj, 1, [obj] { return Tween::Value{obj->rect.rotationZ}; },
                                      [obj](const Tween::Value& v) { obj->rect.rotationZ = v[0]; }),
                                 {degrees}, duration, false));
}

Tween& Tweens::rotateBy(SceneObject* obj, float degrees, float duration)
{
    // The last argument makes the angle a distance: started at 30 degrees, a turn by 90 ends at
    // 120.
    return addMotion(Tween::make(bind(obj, 1, [obj] { return Tween::Value{obj->rect.rotationZ}; },
                                      [obj](const Tween::Value& v) { obj->rect.rotationZ = v[0]; }),
                                 {degrees}, duration, true));
}

Tween& Tweens::color(SceneObject* obj, Color to, float duration)
{
    return add(Tween::make(bind(obj, 4,
                                [obj] {
                                    Color c = obj->image() ? obj->image()->color : Color{};
                                    return Tween::Value{c.r, c.g, c.b, c.a};
                                },
                                [obj](const Tween::Value& v) {
                                    if (obj->image()) obj->image()->color = {v[0], v[1], v[2], v[3]};
                                }),
                           {to.r, to.g, to.b, to.a}, duration, false));
}

Tween& Tweens::textColor(SceneObject* obj, Color to, float duration)
{
    return add(Tween::make(bind(obj, 4,
                                [obj] {
                                    Color c = obj->label() ? obj->label()->color : Color{};
                                    return Tween::Value{c.r, c.g, c.b, c.a};
                                },
                                [obj](const Tween::Value& v) {
                                    if (obj->label()) obj->label()->color = {v[0], v[1], v[2], v[3]};
                                }),
                           {to.r, to.g, to.b, to.a}, duration, false));
}

Tween& Tweens::progress(SceneObject* obj, float to, float duration)
{
    return add(Tween::make(bind(obj, 1,
                                [obj] { return Tween::Value{obj->progress() ? obj->progress()->value : 0.0f}; },
                                [obj](const Tween::Value& v) {
                                    if (obj->progress()) obj->progress()->value = v[0];
                                }),
                           {to}, duration, false));
}

Tween& Tweens::value(std::weak_ptr<bool> alive, std::function<float()> get, std::function<void(float)> set, float to,
                     float duration)
{
    Tween::Binding b;
    // The caller's token decides how long get and set may be called, so it must expire no later
    // than whatever they capture.
    b.alive = std::move(alive);
    b.get = [get = std::move(get)] { return Tween::Value{get()}; };
    b.set = [set = std::move(set)](const Tween::Value& v) { set(v[0]); };
    return add(Tween::make(std::move(b), {to}, duration, false));
}

Tween& Tweens::sequence()
{
    return add(Tween::makeSequence());
}

void Tweens::update(float dt)
{
    // New tweens may be added by completion callbacks; they start next frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The copied pointer keeps the tween alive if its callback clears the list, and indexing
        // stays valid when a callback adds tweens and the vector reallocates.
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->inSequence_ || t->bornFrame_ >= frame_) continue;
        // Skipped without advancing, so an endless tween goes on from the same point once the
        // pause is lifted.
        if ((endlessPaused_ || t->still_) && t->loops_ < 0) continue;
        t->advance(dt);
    }
    // Sequence members are owned by their sequence; finished tweens go.
    std::erase_if(tweens_, [this](const std::shared_ptr<Tween>& t) {
        // A tween that ends in the frame it was made stays listed until a later frame.
        return t->inSequence_ || (t->finished() && t->bornFrame_ < frame_);
    });
}

void Tweens::clear()
{
    tweens_.clear();
}

bool Tweens::moving() const
{
    for (auto& t : tweens_) {
        if (t->inSequence_ || t->finished()) continue;
        if (t->loops_ < 0) {
            if (endlessPaused_ || t->still_) continue;
            const SceneObject* obj = t->binding_.object;
            // An endless tween on a hidden object does not count as movement. The token must be
            // tested before the object is asked, since the pointer may outlive it.
            if (obj && !t->binding_.alive.expired() && !obj->activeInHierarchy()) continue;
        }
        // A tween still waiting out its delay counts as moving too.
        return true;
    }
    return false;
}

std::size_t Tweens::activeCount() const
{
    std::size_t n = 0;
    // Unlike moving, this also counts endless tweens that are paused or hidden.
    for (auto& t : tweens_)
        if (!t->inSequence_ && !t->finished()) ++n;
    return n;
}

}  // namespace hexaletra
