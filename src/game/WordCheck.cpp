// The word check's scene: asks the puzzle model for the verdict on the word line, has a
// new word taken and saved at once, then shows the verdict (message panel, colour, sound,
// haptic pattern) and starts the score routine's animation.

#include "game/WordCheck.h"

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "game/Game.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "puzzle/Puzzle.h"
#include "startup/Config.h"
#include "startup/ParseWords.h"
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
        case Outcome::AlreadyFound:
            return kAlreadyFound;
        case Outcome::DayWord:
            return kDayWord;
        case Outcome::SuperWord:
            return kSuperWord;
        case Outcome::NewWord:
            return kNewWord;
        case Outcome::Empty:
            return kEmpty;
        case Outcome::TooShort:
            return kTooShort;
        case Outcome::NoCentre:
            return kNoCentre;
        case Outcome::NotListed:
            break;
    }
    return kNotListed;
}

}  // namespace

void WordCheck::CheckWord()
{
    // Before the game has started there is no list to check against.
    if (checking || !game_.pad.diccionario) return;
    checking = true;

    const std::u16string w = game_.pad.views.theWord->text;
    Puzzle puzzle = game_.parseWords->puzzle();
    const Verdict verdict = puzzle.check(w);

    if (verdict.isNew()) {
        positionInArray = verdict.index;
        // The word is the player's from its verdict on: flagged, scored and saved before
        // anything is shown, so no animation stands between the verdict and the save file.
        puzzle.apply(verdict);
        game_.savegame->SaveNewWords();
        game_.log().info("Word found: " + toUtf8(w) + ", " + std::to_string(verdict.points) + " points");

        game_.setWords->updateWords();
        game_.parseWords->checkTotalDiscovered();
        if (game_.parseWords->dayCompleted) {
            game_.dialogs.views.Congrats->open();
            game_.videos.views.rewardedAdsIcon->setActive(false);
        }
        game_.start(game_.score.scoreCoroutine(verdict.points));
    }

    const Feedback& feedback = feedbackFor(verdict.outcome);
    views.voidGO->image()->color = feedback.color;
    (game_.soundManager->*(feedback.sound))();
    if (verdict.outcome == Outcome::DayWord) views.ps->play();
    if (feedback.haptic != Haptic::None && game_.savegame->HaptikActive) {
        if (feedback.haptic == Haptic::Warning)
            game_.services().haptics->playWarning();
        else
            game_.services().haptics->playFailure();
    }

    game_.start(showMessage(feedback.message));
    resetCheck();
}

Routine WordCheck::showMessage(std::u16string textMSG)
{
    // A message shown while an earlier one still shows or fades takes the panel over: the
    // earlier one's fade-out neither starts nor goes on, so the new one has its full time.
    const unsigned mine = ++messageSerial_;
    if (auto fading = messageFade_.lock()) fading->kill();
    game_.tweens().opacity(views.voidCanvas, 1.0f, Config::messageFadeOff);
    views.voidGO->setActive(true);
    views.voidMsg->setText(textMSG);

    co_await wait(1.0f);
    if (mine != messageSerial_) co_return;

    Tween& fade =
        game_.tweens().opacity(views.voidCanvas, 0.0f, Config::messageFadeOff).onComplete(game_.whileAlive([this] {
            hideMSG();
        }));
    messageFade_ = fade.shared_from_this();
}

void WordCheck::hideMSG()
{
    views.voidGO->setActive(false);
}

void WordCheck::resetCheck()
{
    checking = false;
    game_.pad.ClearWord();
}

}  // namespace hexaletra
