/*
 * Routes the engine's key and text events into the game. Editing keys call the game directly,
 * while typed letters look for a matching tile and press it through the engine. Both need
 * Playable, except Escape, which is handled before that test so that it can also answer the exit
 * dialog.
 */
#include "screens/KeyboardPlay.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "game/Strings.h"
#include "screens/ShowPopUP.h"

namespace hexaletra {

namespace {

// Depth-first search in which an object's own label wins over those of its children; `obj` must
// not be null.
const TextLabel* labelIn(const SceneObject* obj)
{
    if (obj->label()) return obj->label();
    for (auto& c : obj->children())
        if (const TextLabel* l = labelIn(c.get())) return l;
    return nullptr;
}

bool shown(const ShowPopUP* popup)
{
    return popup && popup->object() && popup->object()->activeInHierarchy();
}

}  // namespace

void KeyboardPlay::created()
{
    engine().onKey = [this](Key key) { OnKey(key); };
    engine().onText = [this](const std::u16string& text) { OnText(text); };
}

void KeyboardPlay::destroyed()
{
    // The handlers capture `this`, so they must not stay in the engine after this component is
    // gone.
    engine().onKey = nullptr;
    engine().onText = nullptr;
}

// Covers the named dialogs and the game's list of panels; null entries count as closed.
bool KeyboardPlay::popupOpen() const
{
    if (!game) return false;
    for (const ShowPopUP* p : {game->GameInfo, game->GameSettings, game->Congrats, game->YesterdayWords,
                               game->RewardedADS, game->RewardedADS_TIPS, game->NewDay, game->ExitGamePopup,
                               game->NewWord, game->NewWordTIPS, game->Tips})
        if (shown(p)) return true;
    for (const ShowPopUP* p : game->panels)
        if (shown(p)) return true;
    return false;
}

// Needs activeSCR 2, an active PLAY_GO, no active fade screen and no open dialog.
bool KeyboardPlay::Playable() const
{
    if (!game || game->activeSCR != 2) return false;
    if (!game->PLAY_GO || !game->PLAY_GO->activeInHierarchy()) return false;
    if (game->fadeScreenGO && game->fadeScreenGO->activeInHierarchy()) return false;
    return !popupOpen();
}

void KeyboardPlay::OnKey(Key key)
{
    if (!game) return;
    if (key == Key::Escape) {
        // Escape closes the exit question it opened; it waits while any other dialog is up.
        if (shown(game->ExitGamePopup))
            game->ExitGamePopup->Resume();
        else if (!popupOpen())
            game->ShowPopupEXIT();
        return;
    }
    if (!Playable()) return;
    switch (key) {
    case Key::Backspace:
        game->RemoveLetter();
        break;
    case Key::Enter:
        game->CheckWord();
        break;
    case Key::Space:
        game->ShuffleLetters();
        break;
    default:
        break;
    }
}

SceneObject* KeyboardPlay::tileShowing(char16_t typed) const
{
    char16_t upper = typed;
    if (TextCase* text = services().text) {
        const std::u16string u = text->toUpper(std::u16string(1, typed));
        // An upper-case form longer than one unit, such as SS for ß, cannot match a one-letter
        // tile, so the typed character is kept.
        if (u.size() == 1) upper = u[0];
    }
    const char16_t wanted = Strings::RemoveDiacritics(upper);
    for (SceneObject* tile : tiles) {
        if (!tile || !tile->activeInHierarchy()) continue;
        const TextLabel* label = labelIn(tile);
        if (!label || label->text.size() != 1) continue;
        // Both letters pass through RemoveDiacritics, so they are compared in the same form. The
        // first active match in `tiles` order wins.
        if (Strings::RemoveDiacritics(label->text[0]) == wanted) return tile;
    }
    return nullptr;
}

void KeyboardPlay::OnText(const std::u16string& text)
{
    if (!Playable()) return;
    for (char16_t c : text) {
        if (c == u' ') continue;  // Space comes as a key as well
        // The tile is looked up anew for each character, so every press sees the state the one
        // before it left.
        if (SceneObject* tile = tileShowing(c)) engine().press(tile);
    }
}

}  // namespace hexaletra
