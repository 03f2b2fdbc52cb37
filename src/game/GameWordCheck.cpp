// The word check: judges the word line, flags and scores a new word, and gives the
// feedback of every outcome (message panel, colour, sound, haptic pattern).

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "game/Config.h"
#include "game/Game.h"
#include "game/ParseWords.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "screens/PopulateGrid.h"
#include "screens/ShowPopUP.h"
#include "screens/SoundManager.h"

namespace hexaletra {

namespace {

enum class Haptic { None, Warning, Failure };

// One outcome of the check: its sound, haptic pattern, panel colour and message.
struct Outcome {
    void (SoundManager::*sound)();
    Haptic haptic;
    Color color;
    const char16_t* message;
};

const Outcome kAlreadyFound{&SoundManager::PlayOkSFX, Haptic::Warning, Color::bytes(255, 255, 255, 255),
                            u"- YA LA TIENES - "};
const Outcome kDayWord{&SoundManager::PlayWinExtraSFX, Haptic::None, Color::bytes(109, 219, 208, 255),
                       u"¡PALABRA DEL DÍA!"};
const Outcome kSuperWord{&SoundManager::PlayWinExtraSFX, Haptic::None, Color::bytes(109, 219, 208, 255),
                         u"¡SÚPER PALABRA!"};
const Outcome kNewWord{&SoundManager::PlayWinSFX, Haptic::None, Color::bytes(146, 193, 188, 255), u"¡MUY BIEN!"};
const Outcome kEmpty{&SoundManager::PlayOkSFX, Haptic::Failure, Color::bytes(255, 255, 255, 255),
                     u"- ESCRIBE UNA PALABRA - "};
const Outcome kTooShort{&SoundManager::PlayOkSFX, Haptic::Failure, Color::bytes(255, 136, 158, 255),
                        u"- DEMASIADO CORTA -"};
const Outcome kNoCentre{&SoundManager::PlayOkSFX, Haptic::Failure, Color::bytes(255, 136, 158, 255),
                        u"- DEBE CONTENER LA LETRA CENTRAL -"};
const Outcome kNotListed{&SoundManager::PlayOkSFX, Haptic::Failure, Color::bytes(255, 98, 126, 255),
                         u"- NO ESTÁ EN LA LISTA -"};

}  // namespace

void Game::CheckWord()
{
    // Before the game has started there is no list to check against.
    if (checking || !diccionario) return;
    checking = true;

    const std::u16string w = theWord->text;
    bool found = false;
    for (std::size_t i = 0; i < diccionario->size(); ++i) {
        if ((*diccionario)[i] == w) {
            found = true;
            positionInArray = static_cast<int32_t>(i);
            break;
        }
    }
    const bool hasCentre = contains(w, centerTXT);

    // The saved flags may be shorter than the list (a list that changed during the day):
    // a missing flag reads as not found, and setting it makes room for it.
    std::vector<int32_t>& flags = *parseWords->acertadas;
    const auto position = static_cast<std::size_t>(positionInArray);
    const bool alreadyFound = found && position < flags.size() && flags[position] != 0;

    const Outcome* outcome = nullptr;
    if (alreadyFound) {
        outcome = &kAlreadyFound;
    } else if (found) {
        if (flags.size() < diccionario->size()) flags.resize(diccionario->size(), 0);
        flags[position] = 1;
        setWords->updateWords();
        parseWords->checkTotalDiscovered();
        if (parseWords->dayCompleted) {
            Congrats->Pause();
            rewardedAdsIcon->setActive(false);
        }

        // A super word uses all seven letters, each at least once.
        superWord = hasCentre;
        for (const std::u16string& letter : letters)
            if (!contains(w, letter)) superWord = false;

        // Its first step runs now, so it reads superWord before resetCheck clears it.
        start(scoreCoroutine(w));

        if (w == parseWords->dayWord)
            outcome = &kDayWord;
        else
            outcome = superWord ? &kSuperWord : &kNewWord;
    } else if (w.empty()) {
        outcome = &kEmpty;
    } else if (w.size() < 3) {
        outcome = &kTooShort;
    } else if (!hasCentre) {
        outcome = &kNoCentre;
    } else {
        outcome = &kNotListed;
    }

    voidGO->image()->color = outcome->color;
    (soundManager->*(outcome->sound))();
    if (outcome == &kDayWord) ps->play();
    if (outcome->haptic != Haptic::None && savegame->HaptikActive) {
        if (outcome->haptic == Haptic::Warning)
            services().haptics->playWarning();
        else
            services().haptics->playFailure();
    }

    start(showMessage(outcome->message));
    resetCheck();
}

Routine Game::showMessage(std::u16string textMSG)
{
    // A message shown while an earlier one still shows or fades takes the panel over: the
    // earlier one's fade-out neither starts nor goes on, so the new one has its full time.
    const unsigned mine = ++messageSerial;
    if (auto fading = messageFade.lock()) fading->kill();
    tweens().opacity(voidCanvas, 1.0f, Config::messageFadeOff);
    voidGO->setActive(true);
    voidMsg->setText(textMSG);

    co_await wait(1.0f);
    if (mine != messageSerial) co_return;

    auto alive = object()->token();
    Tween& fade = tweens().opacity(voidCanvas, 0.0f, Config::messageFadeOff).onComplete([this, alive] {
        if (auto a = alive.lock(); a && *a) hideMSG();
    });
    messageFade = fade.shared_from_this();
}

void Game::hideMSG() { voidGO->setActive(false); }

void Game::HideMSG() { voidGO->setActive(false); }

void Game::resetCheck()
{
    checking = false;
    ClearWord();
    superWord = false;
}

}  // namespace hexaletra
