/*
 * Holds the effect clips and the sources that play them. The clips must be set before created()
 * runs, since it makes a source only for those present; the Play methods then just start their
 * source.
 */
#pragma once
// The sound-effect player: nine effects, each on its own audio source.

#include "engine/Component.h"
#include "engine/Parts.h"
#include "platform/Types.h"

namespace hexaletra {

class SoundManager final : public Component {
public:
    AudioClipPtr TouchLetter, ClickButtons, ShuffleBtn, RemoveBtn, OkBtn, WinFeedback, WinExtra, Remove, Popup;
    // Null until created(), and afterwards for an effect without a clip.
    AudioSource *TouchLetterAS = nullptr, *ClickButtonsAS = nullptr, *ShuffleBtnAS = nullptr, *RemoveBtnAS = nullptr,
                *OkBtnAS = nullptr, *WinFeedbackAS = nullptr, *WinExtraAS = nullptr, *RemoveAS = nullptr,
                *PopupAS = nullptr;

    void created() override;
    void PlayTouchLetterSFX();
    void PlayClickBtnSFX();
    void PlayShuffleSFX();
    void PlayRemoveSFX();
    void PlayOkSFX();
    void PlayWinSFX();
    void PlayWinExtraSFX();
    void PlayRemoveCharSFX();
    void PlayPopupSFX();
};

}  // namespace hexaletra
