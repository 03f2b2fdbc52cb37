#include "views/SoundManager.h"

#include "views/Extensions.h"

namespace hexaletra {

namespace {

// The nine effects in their order: each clip with the field that keeps its source.
struct Effect {
    AudioClipPtr SoundManager::*clip;
    AudioSource* SoundManager::*source;
};
constexpr Effect kEffects[] = {
    {&SoundManager::TouchLetter, &SoundManager::TouchLetterAS},
    {&SoundManager::ClickButtons, &SoundManager::ClickButtonsAS},
    {&SoundManager::ShuffleBtn, &SoundManager::ShuffleBtnAS},
    {&SoundManager::RemoveBtn, &SoundManager::RemoveBtnAS},
    {&SoundManager::OkBtn, &SoundManager::OkBtnAS},
    {&SoundManager::WinFeedback, &SoundManager::WinFeedbackAS},
    {&SoundManager::WinExtra, &SoundManager::WinExtraAS},
    {&SoundManager::Remove, &SoundManager::RemoveAS},
    {&SoundManager::Popup, &SoundManager::PopupAS},
};

// Plays from the start; a clip that was never set has no source and stays silent.
void play(AudioSource* source)
{
    if (source) source->play();
}

}  // namespace

void SoundManager::created()
{
    for (const Effect& e : kEffects)
        if (this->*e.clip) this->*e.source = Utils::Extensions::AddAudio(object(), this->*e.clip, false, false, 1.0f);
}

void SoundManager::PlayTouchLetterSFX() { play(TouchLetterAS); }
void SoundManager::PlayClickBtnSFX() { play(ClickButtonsAS); }
void SoundManager::PlayShuffleSFX() { play(ShuffleBtnAS); }
void SoundManager::PlayRemoveSFX() { play(RemoveBtnAS); }
void SoundManager::PlayOkSFX() { play(OkBtnAS); }
void SoundManager::PlayWinSFX() { play(WinFeedbackAS); }
void SoundManager::PlayWinExtraSFX() { play(WinExtraAS); }
void SoundManager::PlayRemoveCharSFX() { play(RemoveAS); }
void SoundManager::PlayPopupSFX() { play(PopupAS); }

}  // namespace hexaletra
