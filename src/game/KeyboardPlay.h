#pragma once
// Keyboard play on the desktop: a typed letter presses the tile that shows it,
// Backspace deletes, Enter checks the word, Space reshuffles; Escape asks to leave,
// as the back key does on a phone. With a dialog open, Escape closes the one on top,
// and Enter closes it too where closing is its only action.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/Types.h"

namespace hexaletra {

class Game;
class SceneObject;
class ShowPopUP;
enum class Key;

class KeyboardPlay final : public Component {
public:
    Game* game = nullptr;
    std::vector<SceneObject*> tiles;  // the letter tiles; each shows its letter in a label of its subtree
    // A text field on show (the sign-in form) takes keys and text first: true when it took them.
    std::function<bool(Key)> fieldKey;
    std::function<bool(const std::u16string&)> fieldText;

    void created() override;    // takes the engine's keyboard hooks
    void destroyed() override;  // gives them back
    void OnKey(Key key);
    void OnText(const std::u16string& text);
    // The play screen is showing with nothing over it: no popup, no advert, no start-up cover.
    bool Playable() const;

private:
    bool popupOpen() const;
    ShowPopUP* topmostOpen() const;
    bool dialogKey(Key key);  // true when a dialog took the key
    bool lettersCovered() const;
    SceneObject* tileShowing(char16_t typed) const;
    // A typed letter that none of the seven tiles shows: the word line shakes and the
    // message panel names the letter.
    void refuseLetter(char16_t typed);
    std::optional<Vec2> shakeHome_;  // where the word line rests, taken at its first shake
};

}  // namespace hexaletra
