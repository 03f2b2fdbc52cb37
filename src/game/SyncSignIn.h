#pragma once
// The "SINCRONIZAR" row of AJUSTES and its sign-in form: a name, a password (shown masked)
// and an address (empty: the game's own server), typed on the keyboard into the field
// chosen with a press; Enter goes to the next field and, on the last, signs in. Signed in,
// the form says who is signed in and offers "cerrar sesión". A status line, in the form
// and under AJUSTES, says how the last sign-in or sync ended.
//
// The account is the program's (it outlives the scene); this component shows it and hands
// it what the player typed. The typed password lives only in this component until the
// player is signed in, and is cleared then. In the page, each field is also an input
// element of the accessible layer (a phone's own keyboard types there), whose text comes
// back whole through SetTyped.

#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace hexaletra {

class SceneObject;
class ShowPopUP;
class SyncAccount;
struct TextLabel;
enum class Key;

class SyncSignIn final : public Component {
public:
    enum Field { Name = 0, Password = 1, Address = 2 };

    SyncAccount* account = nullptr;
    ShowPopUP* form = nullptr;
    TextLabel* rowButtonTXT = nullptr;    // the AJUSTES row's button: "ENTRAR", or "CUENTA" when signed in
    TextLabel* settingsStatusTXT = nullptr;
    TextLabel* formStatusTXT = nullptr;
    TextLabel* whoTXT = nullptr;          // signed in: who
    SceneObject* signedOutPart = nullptr; // the fields and ENTRAR
    SceneObject* signedInPart = nullptr;  // who, and "cerrar sesión"
    std::array<SceneObject*, 3> fields{};
    std::array<TextLabel*, 3> fieldTXT{};

    void created() override;    // the account's status and clock
    void firstRun() override;   // the keyboard's text fields hook
    void destroyed() override;

    void Open();
    void Focus(int field);
    // The whole text of a field, typed elsewhere (the page's own input element).
    void SetTyped(int field, const std::u16string& text);
    void Submit();
    void SignOut();
    // A key or text while the form takes typing; false when it does not (the key goes on).
    bool OnKey(Key key);
    bool OnText(const std::u16string& text);

    const std::u16string& typed(int field) const { return typed_[static_cast<std::size_t>(field)]; }
    int focused() const { return focus_; }

private:
    bool typing() const;
    void refresh();
    void showFields();
    std::array<std::u16string, 3> typed_;
    int focus_ = Name;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hexaletra
