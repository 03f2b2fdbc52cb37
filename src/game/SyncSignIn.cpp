/*
 * Keeps a three-field sign-in form in step with an account. Keys and text arrive through hooks set
 * on the keyboard component, go into the focused field and are drawn again at once; a whole text
 * can also be put in from outside. Submitting hands UTF-8 copies to the account, whose status
 * callback then brings the labels and the signed-in or signed-out part up to date. The account's
 * hooks are set at creation and taken off at destruction.
 */
#include "game/SyncSignIn.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/KeyboardPlay.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "sync/SyncAccount.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

namespace {

// Indexed by Field, so the order has to match that enum.
constexpr std::size_t kLongest[3] = {64, 128, 512};  // name, password, address: code units
constexpr std::size_t kShown = 34;                     // of a long field, the end is shown
const Color kFieldFocused = Color::bytes(255, 244, 200);
const Color kFieldIdle = Color::bytes(238, 238, 242);
const Color kInk = Color::bytes(30, 30, 30);
const Color kHint = Color::bytes(120, 120, 120);

}  // namespace

void SyncSignIn::created()
{
    if (!account) return;
    std::weak_ptr<bool> alive = alive_;
    account->onStatus = [this, alive] {
        if (!alive.expired()) refresh();
    };
    // The lambda holds the calendar pointer rather than this component; with no calendar the time
    // is an empty string.
    Calendar* calendar = services().calendar;
    account->clock = [calendar] {
        return calendar ? calendar->format(calendar->now(), u"HH:mm", "es-ES") : std::u16string();
    };
    refresh();
}

void SyncSignIn::firstRun()
{
    // The keyboard's keys reach the form first while it takes typing.
    if (auto* keys = engine().liveComponent<KeyboardPlay>()) {
        std::weak_ptr<bool> alive = alive_;
        keys->fieldKey = [this, alive](Key key) { return !alive.expired() && OnKey(key); };
        keys->fieldText = [this, alive](const std::u16string& text) { return !alive.expired() && OnText(text); };
    }
}

void SyncSignIn::destroyed()
{
    *alive_ = false;
    // The account outlives this component, so callbacks left on it would point at a component that
    // is gone.
    if (account) {
        account->onStatus = nullptr;
        account->clock = nullptr;
    }
    typed_[Password].assign(typed_[Password].size(), u'\0');
}

// Signing in deactivates signedOutPart, so keys pass on to the game again even while the form
// stays open.
bool SyncSignIn::typing() const
{
    return form && form->isOpen() && signedOutPart && signedOutPart->activeInHierarchy();
}

// The refresh comes before the opening, so the form appears with the right part showing and the
// focus on the name.
void SyncSignIn::Open()
{
    if (!form) return;
    focus_ = Name;
    refresh();
    form->open();
}

// Out-of-range numbers are dropped because focus_ indexes the text and length arrays without a
// further check.
void SyncSignIn::Focus(int field)
{
    if (field < Name || field > Address) return;
    focus_ = field;
    showFields();
}

// Replaces the field's text, leaving out control characters and whatever exceeds the limit: of a
// 70-unit name the first 64 stay. Spaces are kept here, unlike in OnText(), since no separate key
// event brings them.
void SyncSignIn::SetTyped(int field, const std::u16string& text)
{
    if (field < Name || field > Address) return;
    std::u16string& typed = typed_[static_cast<std::size_t>(field)];
    typed.clear();
    for (char16_t c : text)
        if (c >= u' ' && c != 0x7f && typed.size() < kLongest[field]) typed.push_back(c);
    focus_ = field;
    showFields();
}

// Does nothing while a sign-in is running, so a second Enter cannot start another. The UTF-8
// password copy is overwritten after the call, while the typed one stays until refresh() sees the
// account signed in, so a failed attempt can be repeated without retyping.
void SyncSignIn::Submit()
{
    if (!account || account->phase() == SyncAccount::Phase::SigningIn) return;
    SyncAccount::Form typed{toUtf8(typed_[Name]), toUtf8(typed_[Password]), toUtf8(typed_[Address])};
    account->signIn(typed);
    typed.password.assign(typed.password.size(), '\0');
}

void SyncSignIn::SignOut()
{
    if (account) account->signOut();
}

// While the form takes typing, keys without a case of their own are still reported as used, so
// they do not reach the game behind it. Escape is the exception.
bool SyncSignIn::OnKey(Key key)
{
    if (!typing()) return false;
    std::u16string& field = typed_[static_cast<std::size_t>(focus_)];
    switch (key) {
    case Key::Backspace:
        if (!field.empty()) field.pop_back();
        break;
    case Key::Space:
        // Space comes as a key (a password may hold one); the text it also brings is passed over.
        if (field.size() < kLongest[focus_]) field.push_back(u' ');
        break;
    case Key::Enter:
        if (focus_ < Address)
            ++focus_;
        else
            Submit();
        break;
    case Key::Escape:
        return false;  // closes the form, as for any dialog
    default:
        break;
    }
    showFields();
    return true;
}

bool SyncSignIn::OnText(const std::u16string& text)
{
    if (!typing()) return false;
    std::u16string& field = typed_[static_cast<std::size_t>(focus_)];
    for (char16_t c : text) {
        if (c < u' ' || c == u' ' || c == 0x7f) continue;
        if (field.size() < kLongest[focus_]) field.push_back(c);
    }
    showFields();
    return true;
}

void SyncSignIn::showFields()
{
    const bool server = account && !account->operatorServer().empty();
    const std::u16string kEmpty[3] = {u"tu nombre", u"tu contraseña",
                                      server ? u"vacía: el servidor del juego" : u"https://…"};
    for (int i = Name; i <= Address; ++i) {
        TextLabel* label = fieldTXT[static_cast<std::size_t>(i)];
        if (!label) continue;
        const std::u16string& value = typed_[static_cast<std::size_t>(i)];
        // The mask has one dot per code unit. A 40-unit text is shown as an ellipsis and its last
        // 34 units, which keeps the end being typed in view; the cursor bar is added after the
        // cut.
        std::u16string shown = i == Password ? std::u16string(value.size(), u'•') : value;
        if (shown.size() > kShown) shown = u"…" + shown.substr(shown.size() - kShown);
        const bool focused = i == focus_;
        if (focused) shown += u"|";
        // The hint appears just in an empty field without the focus; a focused empty one shows the
        // cursor alone.
        label->setText(value.empty() && !focused ? kEmpty[i] : shown);
        label->color = value.empty() && !focused ? kHint : kInk;
        if (SceneObject* box = fields[static_cast<std::size_t>(i)]; box && box->image())
            box->image()->color = focused ? kFieldFocused : kFieldIdle;
    }
}

// Runs on every status report from the account, as well as at creation and on opening.
void SyncSignIn::refresh()
{
    const bool signedIn = account && account->phase() == SyncAccount::Phase::SignedIn;
    // Signed in, the account has the password: the form keeps no copy of it.
    if (signedIn && !typed_[Password].empty()) {
        typed_[Password].assign(typed_[Password].size(), u'\0');
        typed_[Password].clear();
    }
    if (rowButtonTXT) rowButtonTXT->setText(signedIn ? u"CUENTA" : u"ENTRAR");
    if (signedOutPart) signedOutPart->setActive(!signedIn);
    if (signedInPart) signedInPart->setActive(signedIn);
    if (whoTXT && account) whoTXT->setText(u"Sincronizas como " + fromUtf8(account->name()) + u".");
    const std::u16string status = account ? account->status() : std::u16string();
    if (settingsStatusTXT) settingsStatusTXT->setText(status);
    if (formStatusTXT) formStatusTXT->setText(status);
    showFields();
}

}  // namespace hexaletra
