/*
 * Forwards a component's requests for services, log, tweens and routines to the engine, so they
 * work only once the engine and object pointers are set, not in a constructor.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace hexaletra {

Services& Component::services() const { return engine_->services(); }
std::weak_ptr<bool> Component::lifetime() const { return object_->token(); }
Log& Component::log() const { return *engine_->services().log; }
Tweens& Component::tweens() const { return engine_->tweens(); }

// The empty name marks an unnamed routine, still filed under this component.
void Component::start(Routine routine) { engine_->startRoutine(this, {}, std::move(routine)); }
void Component::start(const std::string& name, Routine routine) { engine_->startRoutine(this, name, std::move(routine)); }
void Component::stop(const std::string& name) { engine_->stopRoutines(this, name); }
void Component::stopAllRoutines() { engine_->stopRoutines(this); }
int Component::running(const std::string& name) const { return engine_->runningRoutines(this, name); }

}  // namespace hexaletra
