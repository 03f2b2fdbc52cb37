#include "views/BackgroundMusic.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace hexaletra {

BackgroundMusic* BackgroundMusic::backgroundMusic = nullptr;
std::weak_ptr<bool> BackgroundMusic::registered_;

void BackgroundMusic::created()
{
    const auto alive = registered_.lock();
    if (backgroundMusic && alive && *alive) {
        engine().destroy(object());
        return;
    }
    backgroundMusic = this;
    registered_ = object()->token();
}

void BackgroundMusic::destroyed()
{
    if (backgroundMusic == this) {
        backgroundMusic = nullptr;
        registered_.reset();
    }
}

}  // namespace hexaletra
