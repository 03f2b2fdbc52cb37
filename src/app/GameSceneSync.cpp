// With a sync account: the "SINCRONIZAR" row at the top of AJUSTES, the status line at its
// foot, and the sign-in form, a popup of its own over AJUSTES. The settings box grows by
// a band above and below its rows, which keep their places on the screen.

#include "app/GameSceneParts.h"
#include "game/SyncSignIn.h"
#include "views/ShowPopUP.h"

namespace hexaletra::scene {

namespace {

constexpr float kBand = 120.0f;  // added above the rows and below them

void buildRow(Built& b, SyncSignIn* signIn)
{
    SceneObject* box = b.palette.optionsPopup;
    const float oldHeight = box->rect.sizeDelta.y;
    const float oldTop = oldHeight / 2.0f;
    box->rect.sizeDelta.y = oldHeight + 2.0f * kBand;
    if (SceneObject* title = box->find("GameSettingsTitle")) title->rect.anchoredPosition.y += kBand;

    // Between the title and the first row.
    SceneObject* row = place(box, "SyncRow", 0, oldTop - 88, 820, 110);
    TextLabel* caption =
        label(row, "SyncRowCaption", u"SINCRONIZAR", -150, 0, 480, 90, 48, Color::bytes(0, 0, 0), true);
    b.palette.themedText.push_back(caption);
    SceneObject* open = button(row, "SyncRowButton", u"ENTRAR", 260, 0, 250, 90, look::kTeal, look::kWhite,
                               [signIn] { signIn->Open(); });
    signIn->rowButtonTXT = open->child(0)->label();

    // Under the close button, at the foot of the box.
    TextLabel* status = label(box, "SyncStatusTXT", u"", 0, -oldTop - 25.0f, 820, 110, 34, look::kInk);
    status->wrap = true;
    b.palette.themedText.push_back(status);
    signIn->settingsStatusTXT = status;
}

void buildForm(Built& b, SyncSignIn* signIn)
{
    Popup p = popup(b, "SyncForm", u"SINCRONIZAR", 900, 1300, look::kWhite);
    signIn->form = p.show;
    b.dialogs.panels.push_back(p.show);  // keys and Escape treat it as the dialog it is

    SceneObject* out = place(p.box, "SyncSignedOut", 0, 0, 900, 1300);
    signIn->signedOutPart = out;
    static const char16_t* const kCaptions[3] = {u"NOMBRE", u"CONTRASEÑA", u"DIRECCIÓN (OPCIONAL)"};
    static const char* const kNames[3] = {"SyncName", "SyncPassword", "SyncAddress"};
    for (int i = 0; i < 3; ++i) {
        const float y = 440.0f - 190.0f * static_cast<float>(i);
        TextLabel* caption = label(out, std::string(kNames[i]) + "Caption", kCaptions[i], 0, y, 760, 60, 38,
                                   Color::bytes(0, 0, 0), true);
        b.palette.themedText.push_back(caption);
        SceneObject* field =
            button(out, kNames[i], u"", 0, y - 80, 780, 100, kChip, look::kInk, [signIn, i] { signIn->Focus(i); });
        signIn->fields[static_cast<std::size_t>(i)] = field;
        field->clickable()->onTyped = [signIn, i](const std::u16string& text) { signIn->SetTyped(i, text); };
        field->clickable()->secret = i == SyncSignIn::Password;
        signIn->fieldTXT[static_cast<std::size_t>(i)] =
            label(field, std::string(kNames[i]) + "Text", u"", 0, 0, 740, 80, 40, look::kInk);
    }
    button(out, "SyncSubmit", u"ENTRAR", 0, -170, 420, 100, look::kAccent, look::kWhite,
           [signIn] { signIn->Submit(); });

    SceneObject* in = place(p.box, "SyncSignedIn", 0, 0, 900, 1300);
    in->setActive(false);
    signIn->signedInPart = in;
    signIn->whoTXT = label(in, "SyncWho", u"", 0, 330, 780, 160, 44, look::kInk, true);
    signIn->whoTXT->wrap = true;
    b.palette.themedText.push_back(signIn->whoTXT);
    button(in, "SyncSignOut", u"cerrar sesión", 0, 150, 420, 100, look::kAccent, look::kWhite,
           [signIn] { signIn->SignOut(); });

    signIn->formStatusTXT = label(p.box, "SyncFormStatus", u"", 0, -360, 800, 190, 38, look::kInk);
    signIn->formStatusTXT->wrap = true;
    b.palette.themedText.push_back(signIn->formStatusTXT);
    ShowPopUP* show = p.show;
    closeButton(p.box, "SyncFormClose", -560, [show] { show->close(); });
}

}  // namespace

void buildSyncSignIn(Built& b)
{
    if (!b.options.account) return;
    auto* signIn = b.systems->addChild("SyncSignIn")->addComponent<SyncSignIn>();
    signIn->account = b.options.account;
    buildRow(b, signIn);
    buildForm(b, signIn);
}

}  // namespace hexaletra::scene
