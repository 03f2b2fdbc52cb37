/*
 * Sets a 0.1 alpha hit threshold on the object's image, if any.
 */
#include "views/CreativeButtons.h"

#include "engine/SceneObject.h"

namespace hexaletra {

void CreativeButtons::firstRun()
{
    if (Image* image = object()->image()) image->minAlphaHit = 0.1f;
}

}  // namespace hexaletra
