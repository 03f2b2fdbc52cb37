// The word check's scene: asks the puzzle model for the verdict on the word line, has a
// new word taken and saved at once, then shows the verdict (message panel, colour, sound,
// haptic pattern) and starts the score routine's animation.

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "startup/Config.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Puzzle.h"
#include "views/PopulateGrid.h"
#include "views/ShowPopUP.h"
#include "views/SoundManager.h"

namespace hexaletra {

namespace {

enum class Haptic { None, Warning, Failure };

// How an outcome shows: its sound, haptic pattern, panel colour and message.
struct Feedback {
    void (SoundManager::*sound)();
    Haptic haptic;
    Color color;
    const char16_t* message;
};

const Feedback& feedbackFor(Outcome outcome)
{
    static const Feedback kAlreadyFound{&SoundManager::PlayOkSFX, Haptic::Warning, Color::bytes(255, 255, 255, 255),
                                        u"- YA LA TIENES - "};
    static const Feedback kDayWord{&SoundManager::PlayWinExtraSFX, Haptic::None, Color::bytes(109, 219, 208, 255),
                                   u"¡PALABRA DEL DÍA!"};
    static const Feedback kSuperWord{&SoundManager::PlayWinExtraSFX, Haptic::None, Color::bytes(109, 219, 208, 255),
                                     u"¡SÚPER PALABRA!"};
    static const Feedback kNewWord{&SoundManager::PlayWinSFX, Haptic::None, Color::bytes(146, 193, 188, 255),
                                   u"¡MUY BIEN!"};
    static const Feedback kEmpty{&SoundManager::PlayOkSFX, Haptic::Failure, Color::bytes(255, 255, 255, 255),
                                 u"- ESCRIBE UNA PALABRA - "};
    static const Feedback kTooShort{&SoundManager::PlayOkSFX, Haptic::Failure, Color::bytes(255, 136, 158, 255),
                                    u"- DEMASIADO CORTA -"};
    static const Feedback kNoCentre{&SoundManager::PlayOkSFX, Haptic::Failure, Color::bytes(255, 136, 158, 255),
                                    u"- DEBE CONTENER LA LETRA CENTRAL -"};
    static const Feedback kNotListed{&SoundManager::PlayOkSFX, Haptic::Failure, Color::bytes(255, 98, 126, 255),
                                     u"- NO ESTÁ EN LA LISTA -"};
    switch (outcome) {
    case Outcome::AlreadyFound: return kAlreadyFound;
    case Outcome::DayWord: return kDayWord;
    case Outcome::SuperWord: return kSuperWord;
    case Outcome::NewWord: return kNewWord;
    case Outcome::Empty: return kEmpty;
    case Outcome::TooShort: return kTooShort;
    case Outcome::NoCentre: return kNoCentre;
    case Outcome::NotListed: break;
    }
    return kNotListed;
}

}  // namespace

void Game::CheckWord()
{
    // Before the game has started there is no list to check against.
    if (checking || !diccionario) return;
    checking = true;

    const std::u16string w = theWord->text;
    Puzzle puzzle = parseWords->puzzle();
    const Verdict verdict = puzzle.check(w);

    if (verdict.isNew()) {
        positionInArray = verdict.index;
        // The word is the player's from its verdict on: flagged, scored and saved before
        // anything is shown, so no animation stands between the verdict and the save file.
        puzzle.apply(verdict);
        savegame->SaveNewWords();
        log().info("Word found: " + toUtf8(w) + ", " + std::to_string(verdict.points) + " points");

        setWords->updateWords();
        parseWords->checkTotalDiscovered();
        if (parseWords->dayCompleted) {
            Congrats->open();
            rewardedAdsIcon->setActive(false);
        }
        start(scoreCoroutine(verdict.points));
    }

    const Feedback& feedback = feedbackFor(verdict.outcome);
    voidGO->image()->color = feedback.color;
    (soundManager->*(feedback.sound))();
    if (verdict.outcome == Outcome::DayWord) ps->play();
    if (feedback.haptic != Haptic::None && savegame->HaptikActive) {
        if (feedback.haptic == Haptic::Warning)
            services().haptics->playWarning();
        else
            services().haptics->playFailure();
    }

    start(showMessage(feedback.message));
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

    Tween& fade = tweens().opacity(voidCanvas, 0.0f, Config::messageFadeOff).onComplete(whileAlive([this] { hideMSG(); }));
    messageFade = fade.shared_from_this();
}

void Game::hideMSG() { voidGO->setActive(false); }

void Game::resetCheck()
{
    checking = false;
    ClearWord();
}

}  // namespace hexaletra
