/*
 * Keeps one BackgroundMusic: one created while another lives destroys its own object.
 */
#include "views/BackgroundMusic.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace hexaletra {

void BackgroundMusic::created()
{
    if (engine().liveComponent<BackgroundMusic>(this)) engine().destroy(object());
}

}  // namespace hexaletra
