#include "game/KeyboardPlay.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "game/Game.h"
#include "puzzle/Strings.h"
#include "platform/Services.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

namespace {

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
    engine().onKey = nullptr;
    engine().onText = nullptr;
}

bool KeyboardPlay::popupOpen() const
{
    if (!game) return false;
    for (const ShowPopUP* p : game->allDialogs())
        if (shown(p)) return true;
    return false;
}

bool KeyboardPlay::lettersCovered() const
{
    // The keys reach the letters only where a press would: an advert panel, a popup's
    // backdrop or the start-up cover over them takes the presses, and so the keys.
    for (SceneObject* tile : tiles) {
        if (!tile || !tile->activeInHierarchy()) continue;
        const Rect r = engine().rectOf(*tile);
        const SceneObject* hit = engine().hitTest({r.x + r.w / 2, r.y + r.h / 2});
        for (; hit; hit = hit->parent())
            if (std::find(tiles.begin(), tiles.end(), hit) != tiles.end()) return false;
        return true;
    }
    return false;
}

bool KeyboardPlay::Playable() const
{
    if (!game || game->activeScreen() != 2) return false;
    const SceneObject* play = game->screens.views.PLAY_GO;
    if (!play || !play->activeInHierarchy()) return false;
    const SceneObject* cover = game->cover.views.fadeScreenGO;
    if (cover && cover->activeInHierarchy()) return false;
    return !popupOpen() && !lettersCovered();
}

ShowPopUP* KeyboardPlay::topmostOpen() const
{
    // Popups are drawn in the order of their objects: the last open one is on top.
    ShowPopUP* top = nullptr;
    std::size_t topIndex = 0;
    for (ShowPopUP* p : game->allDialogs()) {
        if (!shown(p) || !p->isOpen()) continue;
        const SceneObject* o = p->object();
        const SceneObject* parent = o->parent();
        std::size_t index = 0;
        if (parent)
            for (; index < parent->childCount() && parent->child(index) != o; ++index) {
            }
        if (!top || index >= topIndex) {
            top = p;
            topIndex = index;
        }
    }
    return top;
}

bool KeyboardPlay::dialogKey(Key key)
{
    ShowPopUP* top = topmostOpen();
    if (!top) return false;
    if (key == Key::Escape) {
        // Escape closes the dialog on top, as its close or dismiss control does.
        if (top == game->dialogs.views.GameSettings)
            game->dialogs.ResumePause();
        else
            top->close();
    } else if (key == Key::Enter) {
        // Enter closes the dialogs whose only control closes them; offers and questions
        // of two answers wait for the mouse or Escape.
        const Dialogs::Views& d = game->dialogs.views;
        for (ShowPopUP* single : {d.GameInfo, d.YesterdayWords, d.Congrats, game->videos.views.NewWord,
                                  game->tips.views.NewWordTIPS, game->dayChange.views.NewDay})
            if (top == single) top->close();
    }
    return true;
}

void KeyboardPlay::OnKey(Key key)
{
    if (!game) return;
    if (fieldKey && fieldKey(key)) return;
    if (dialogKey(key)) return;
    if (key == Key::Escape) {
        // With no dialog open Escape asks to leave, unless an advert is on show.
        if (!popupOpen() && !services().ads->onShow()) game->dialogs.ShowPopupEXIT();
        return;
    }
    if (!Playable()) return;
    // The keys press the controls, so that they play the controls' sounds.
    switch (key) {
    case Key::Backspace:
        engine().press(game->pad.views.delPopup);
        break;
    case Key::Enter:
        engine().press(game->pad.views.okPopup);
        break;
    case Key::Space:
        engine().press(game->pad.views.shufflePopup);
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
        if (u.size() == 1) upper = u[0];
    }
    const char16_t wanted = Strings::RemoveDiacritics(upper);
    for (SceneObject* tile : tiles) {
        if (!tile || !tile->activeInHierarchy()) continue;
        const TextLabel* label = labelIn(tile);
        if (!label || label->text.size() != 1) continue;
        if (Strings::RemoveDiacritics(label->text[0]) == wanted) return tile;
    }
    return nullptr;
}

void KeyboardPlay::OnText(const std::u16string& text)
{
    if (fieldText && fieldText(text)) return;
    if (!Playable()) return;
    for (char16_t c : text) {
        if (c == u' ') continue;  // Space comes as a key as well
        if (SceneObject* tile = tileShowing(c))
            engine().press(tile);
        else
            refuseLetter(c);
    }
}

void KeyboardPlay::refuseLetter(char16_t typed)
{
    char16_t upper = typed;
    if (TextCase* text = services().text) {
        const std::u16string u = text->toUpper(std::u16string(1, typed));
        if (u.size() == 1) upper = u[0];
    }
    // Only letters: a digit or a mark typed by the way goes nowhere, as before.
    const char16_t folded = Strings::RemoveDiacritics(upper);
    if (!((folded >= u'A' && folded <= u'Z') || folded == u'Ñ')) return;
    if (!game) return;
    SceneObject* panel = game->check.views.voidGO;
    SceneObject* line = game->pad.views.wordsPopup;
    if (!panel || !panel->image() || !line) return;
    panel->image()->color = Color::bytes(255, 136, 158, 255);
    game->start(game->check.showMessage(u"- LA " + std::u16string(1, upper) + u" NO ESTÁ EN EL PANAL -"));
    const Vec2 home = shakeHome_ ? *shakeHome_ : line->rect.anchoredPosition;
    shakeHome_ = home;
    Tween& shake = tweens().sequence();
    for (float dx : {-28.0f, 24.0f, -16.0f, 8.0f, 0.0f})
        shake.append(tweens().anchorMove(line, {home.x + dx, home.y}, 0.05f).ease(Ease::Linear));
}

}  // namespace hexaletra
