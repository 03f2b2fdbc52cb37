#pragma once
// Rewarded videos: a watched video reveals an unfound word, or refills the three tips.
// The offers, the buttons that open them and the notice of the revealed word.

namespace hexaletra {

class Game;
class SceneObject;
class ShowPopUP;
struct TextLabel;

class RewardedVideos {
public:
    struct Views {
        SceneObject* rewardedAdsIcon = nullptr;      // VER PALABRA
        SceneObject* rewardedAdsIconTips = nullptr;  // + PISTAS
        ShowPopUP* RewardedADS = nullptr;
        ShowPopUP* RewardedADS_TIPS = nullptr;
        ShowPopUP* NewWord = nullptr;  // the notice of the revealed word
        TextLabel* newWordTxt = nullptr;
    };

    explicit RewardedVideos(Game& game) : game_(game) {}

    Views views;

    void ShowPopupRewADS();
    void ShowRewADS();
    void CompleteMethod(bool completed);
    void ShowPopupRewADS_TIPS();
    void ShowRewADS_TIPS();
    void CompleteMethod_TIPS(bool completed);
    void ShowPopUpNewWord();
    void HideNewWord();
    // The video buttons as the frame finds the service and the day.
    void showOffers(bool available, bool dayCompleted, bool tipsLeft);

private:
    // Closes the offer and shows a video; `done` hears whether it was watched to the end.
    void watch(ShowPopUP* offer, void (RewardedVideos::*done)(bool));
    Game& game_;
};

}  // namespace hexaletra
