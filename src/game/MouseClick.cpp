#include "game/MouseClick.h"

#include "engine/SceneObject.h"
#include "game/ButtonScale.h"
#include "game/Game.h"
#include "views/SoundManager.h"

namespace hexaletra {

void MouseClick::created()
{
    SceneObject* tile = object();
    Clickable& click = tile->clickable() ? *tile->clickable() : tile->addClickable();
    click.onDown = [this] { OnMouseDown(); };
}

void MouseClick::OnMouseDown()
{
    // The pulse and the sound follow every press, also one that a full word line refuses.
    if (game) game->pad.addLetter(addLetter);
    if (buttonScale) buttonScale->Grow(false);
    if (playSound) playSound->PlayTouchLetterSFX();
}

}  // namespace hexaletra
