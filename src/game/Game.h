#pragma once
// The game controller: the single hub of the game scene. It holds the references to
// the panels, labels and other components, and the operations of many concerns.
// Members are grouped by concern; each group's operations are defined in the source
// file named beside it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Parts.h"
#include "views/PlayState.h"

namespace hexaletra {

class SceneObject;
class SoundManager;
class ShowPopUP;
class PopulateGrid;
class ParseWords;
class GamePreferencesManager;
class DayLoader;
class PlayerStats;
class DaySummary;
class HighContrast;
class Tween;

class Game final : public Component, public PlayState {
public:
    Game();

    // --- Start, frame step and quit (game/Game.cpp) ------------------------------------
    SoundManager* soundManager = nullptr;
    SceneObject* fadeScreen = nullptr;    // start-up cover (with group opacity), opaque at start
    SceneObject* fadeScreenGO = nullptr;  // the cover's object
    bool ready = false;                   // the cover may fade away
    bool playableTold = false;            // the log has said that presses reach the screens
    SceneObject* TipsIcon = nullptr;
    SceneObject* TipsIconAnim = nullptr;
    bool tipsON = true;
    int32_t aciertos = 0;                 // words found today
    PopulateGrid* setWords = nullptr;
    ParseWords* parseWords = nullptr;
    GamePreferencesManager* savegame = nullptr;
    SceneObject* iconAndroid = nullptr;
    SceneObject* iconiOS = nullptr;
    SceneObject* iconWeb = nullptr;  // off the phones the rate button opens the web page
    SceneObject* rewardedAdsIcon = nullptr;
    SceneObject* rewardedAdsIconTips = nullptr;
    SceneObject* homeAnimHexa = nullptr;
    TextLabel* exitRowTXT = nullptr;  // the settings' SALIR DEL JUEGO: says what to do where the game cannot close
    SceneObject* haptikAvailable = nullptr;
    DayLoader* dayLoader = nullptr;
    PlayerStats* stats = nullptr;         // the player's days, shown on the profile
    DaySummary* daySummary = nullptr;     // a day's summary: at its completion, and the day after

    void created() override;      // a second controller in the scene removes its own object
    void step(float frameTime) override;
    void InitGame();
    Routine FadeNow();
    void hideFade();
    void ExitGameNow();

    // --- Letter pad (game/GameLetterPad.cpp) -----------------------------------------------
    TextLabel* yearTXT = nullptr;
    TextLabel* infoDataTXT = nullptr;
    TextLabel* totalWordsTXT = nullptr;
    TextLabel* centerLT = nullptr;
    TextLabel* LT01 = nullptr;
    TextLabel* LT02 = nullptr;
    TextLabel* LT03 = nullptr;
    TextLabel* LT04 = nullptr;
    TextLabel* LT05 = nullptr;
    TextLabel* LT06 = nullptr;
    SceneObject* LettersGroup = nullptr;  // with group opacity
    TextLabel* theWord = nullptr;         // the word line
    int32_t maxLet;                        // Config::maxLetters
    int32_t countLet = 0;
    std::array<std::u16string, 6> letters{u"A", u"B", u"C", u"D", u"E", u"F"};
    std::vector<int32_t> list;             // the deal: list[p] indexes `letters` for outer position p
    int32_t dealLength = 6;
    std::u16string centerTXT = u"M";
    std::vector<std::u16string>* diccionario = nullptr;  // the very array `words` of ParseWords

    void initData();
    void ShuffleLetters();
    void ShowLetters();
    void addLetter(int numLetter);
    void RemoveLetter();
    void ClearWord();

    // --- Word check (game/GameWordCheck.cpp) ------------------------------------------------
    ShowPopUP* Congrats = nullptr;
    bool checking = false;
    int32_t positionInArray = 0;
    SceneObject* voidCanvas = nullptr;  // message panel (group opacity)
    SceneObject* voidGO = nullptr;      // message panel object, its image takes the outcome's colour
    TextLabel* voidMsg = nullptr;
    ParticleEffect* ps = nullptr;
    unsigned messageSerial = 0;       // counts the messages shown: the latest owns the panel
    std::weak_ptr<Tween> messageFade;  // the fade-out of the message shown last, while it runs

    void CheckWord();
    Routine showMessage(std::u16string textMSG);
    void hideMSG();  // hides the message panel: when its fade-out ends, and at the start
    void resetCheck();

    // --- Score and ranks (game/GameScore.cpp) -------------------------------------------------
    TextLabel* levels = nullptr;
    SceneObject* scoreBox = nullptr;  // group opacity
    TextLabel* scorePlus = nullptr;
    TextLabel* theScore = nullptr;
    TextLabel* theHighScore = nullptr;
    TextLabel* theTotalWords = nullptr;
    int32_t playerScore = 0;
    int32_t _highScore = 0;
    std::array<SceneObject*, 10> dots{};
    std::u16string rango;
    int32_t numWords = 0;
    float nivel = 0.0f;
    int32_t levelNumber = 0;
    ProgressBar* slider = nullptr;

    // Shows a new word's points (already taken into the progress and saved) and animates the box.
    Routine scoreCoroutine(int32_t points);
    int32_t Score() const { return playerScore; }
    void Score(int32_t value);
    int32_t HighScore() const { return _highScore; }
    void HighScore(int32_t value);
    void setLevel();

    // --- Screens and navigation (game/GameScreens.cpp) -------------------------------------
    SceneObject* HOME = nullptr;  // each screen's panel (group opacity)
    SceneObject* PLAY = nullptr;
    SceneObject* WORDS = nullptr;
    SceneObject* PROFILE = nullptr;
    SceneObject* HOME_GO = nullptr;
    SceneObject* PLAY_GO = nullptr;
    SceneObject* WORDS_GO = nullptr;
    SceneObject* PROFILE_GO = nullptr;
    int32_t activeSCR = 1;
    float ScreenTransition;  // Config::scrTransition
    std::u16string lastOption = u" ";

    // INICIO's line of the player's day once a word is found (found of total and rank),
    // a press on it goes to JUGAR; until then the emblem shows there.
    SceneObject* homeProgress = nullptr;
    void showHomeProgress();

    void ChangeScreen(const std::u16string& activeScreen) override;
    int32_t activeScreen() const override { return activeSCR; }
    RankStanding rankStanding() const override { return {aciertos, numWords, nivel, levelNumber}; }
    void hideAllButActive();  // the hide handler of the screen chosen last
    void hideHOME();
    void hidePLAY();
    void hideWORDS();
    void hidePROFILE();

    // --- Popups (game/GamePopups.cpp) --------------------------------------------------------
    ShowPopUP* GameInfo = nullptr;
    ShowPopUP* GameSettings = nullptr;
    ShowPopUP* YesterdayWords = nullptr;
    ShowPopUP* RewardedADS = nullptr;
    ShowPopUP* RewardedADS_TIPS = nullptr;
    ShowPopUP* NewDay = nullptr;
    ShowPopUP* ExitGamePopup = nullptr;
    ShowPopUP* NewWord = nullptr;
    ShowPopUP* NewWordTIPS = nullptr;
    ShowPopUP* Tips = nullptr;
    bool Paused = false;  // true while the settings popup is open
    std::vector<ShowPopUP*> panels;  // our own panels beyond these: the rank ladder, ...

    void ShowGameInfo();
    void ShowPause();
    void ResumePause();
    void ShowGameCompleted();
    void ShowYesterdayWords();
    void ShowPopupEXIT();
    void ShowPopUpNewWord();
    void HideNewWord();
    // The new-day notice and reload (the countdown calls ShowPopUpNewDay).
    void ShowPopUpNewDay();
    void HideNewDay();
    Routine newDayReset();

    // --- Palettes (game/GameTheme.cpp) ------------------------------------------------------
    // Images (scene objects whose image is recoloured) and labels of the palette table.
    SceneObject *backPopup = nullptr, *fillPopup = nullptr, *shinePopup = nullptr;
    TextLabel *TitleTXT = nullptr, *TipTXT = nullptr, *Guion00TXT = nullptr, *CuantasTXT = nullptr,
              *HoyTXT = nullptr, *PalabrasTXT = nullptr;
    SceneObject* optionsPopup = nullptr;
    TextLabel *SoundTXT = nullptr, *HapticTXT = nullptr, *Guion01TXT = nullptr, *Guion02TXT = nullptr,
              *GameverTXT = nullptr, *ClaroTXT = nullptr;
    SceneObject* infoPopup = nullptr;
    std::array<TextLabel*, 14> insTXT{};  // ins01TXT … ins14TXT
    SceneObject *backPLAYPopup = nullptr, *fillPLAYPopup = nullptr, *shinePLAYPopup = nullptr,
                *wordsPopup = nullptr, *tipPopup = nullptr, *delPopup = nullptr, *shufflePopup = nullptr,
                *okPopup = nullptr;
    TextLabel* levelTXT = nullptr;
    SceneObject *backWORDSPopup = nullptr, *fillWORDSPopup = nullptr, *shineWORDSPopup = nullptr;
    TextLabel *newWordsTXT = nullptr, *timerTXT = nullptr;
    SceneObject *backPROFILEPopup = nullptr, *fillPROFILEPopup = nullptr, *shinePROFILEPopup = nullptr;
    TextLabel *statsTXT = nullptr, *pDiaTXT = nullptr, *palDiaTXT = nullptr, *pTotalTXT = nullptr,
              *shareTXT = nullptr, *rateTXT = nullptr;
    SceneObject *backYESTERDAYPopup = nullptr, *headYESTERDAYPopup = nullptr, *r01LINE = nullptr,
                *r02LINE = nullptr, *r03LINE = nullptr;

    // Labels of our own panels that take the body text's colour of the palette.
    std::vector<TextLabel*> themedText;
    // The body text's colour that the palette painted last, for labels that a panel
    // colours as it fills them.
    Color bodyTextColor = Color::bytes(0, 0, 0);
    // Headings of our own panels: their own colour in the light palette, the colour of the
    // headings and figures (statsTXT, levelTXT) in the dark one.
    struct ThemedHeading {
        TextLabel* label;
        Color light;
    };
    std::vector<ThemedHeading> themedHeadings;
    HighContrast* highContrast = nullptr;  // the third palette, over the light one
    // Boxes of our own popups that take the popup colour of the palette, as the
    // information and settings popups of the table do.
    std::vector<SceneObject*> themedPopups;
    // What lies around and on the cards beyond the table (the page and its honeycomb, the
    // top and tab bars, the word box, the captions of the play controls): the whole
    // screen follows the palette. `subtree`: every image under the object that shows the
    // other palette's colour (the honeycomb's cells, copied from their template) as well.
    struct ThemedColour {
        SceneObject* object;
        Color light, dark;
        bool subtree = false;
    };
    std::vector<ThemedColour> themedImages;
    std::vector<ThemedColour> themedLabels;  // the label on the object

    void DarkModeONOFF(bool OnOff);
    void repaint() override;  // the palette of the settings anew
    Color bodyText() const override { return bodyTextColor; }
    std::array<TextLabel*, 2> captionsOnTeal() const override { return {shareTXT, rateTXT}; }
    void ChangeCLR(SceneObject* theObject, int RD, int GR, int BL, int AL);
    void ChangeTXTCLR(TextLabel* theObject, int RD, int GR, int BL, int AL);

    // --- Hint tips (game/GameTips.cpp) ----------------------------------------------------------
    SceneObject* Owl01 = nullptr;
    SceneObject* Owl02 = nullptr;
    SceneObject* Owl03 = nullptr;
    TextLabel* nwTips_TXT = nullptr;
    // The tips menu's rows of the hints revealed today, shown until their words are found.
    std::array<TextLabel*, 3> tipHints{};

    void ShowPopUpTIPS();
    void HideTIPS();
    void OWL01_TIP();
    void OWL02_TIP();
    void OWL03_TIP();
    Routine ShowNewWordTIPS();
    void HideNewWordTIPS();
    // One tip: its button, its flag in the progress store and that flag's save.
    struct TipSlot {
        SceneObject* button;
        bool* available;
        void (GamePreferencesManager::*save)();
    };
    std::array<TipSlot, 3> tipSlots();
    // The unfound-word draw's collection: indexes of today's words not found yet, ascending.
    std::vector<int32_t> unfoundWords() const;
    // A revealed hint: the word it hints at (its index in today's list) and what it shows.
    // Hints are progress: kept in the save file with the day and list they were drawn on.
    struct RevealedHint {
        int32_t word;
        std::u16string text;
    };
    std::vector<RevealedHint> revealedHints() const;  // today's, whose words are still unfound
    void keepHint(int32_t word, const std::u16string& text);
    std::u16string hintsDay() const;  // the date and the day's list that the stored hints belong to

    // --- Rewarded videos (game/GameRewards.cpp) ---------------------------------------------------
    TextLabel* newWordTxt = nullptr;

    void ShowPopupRewADS();
    void ShowRewADS();
    void CompleteMethod(bool completed);
    void ShowPopupRewADS_TIPS();
    void ShowRewADS_TIPS();
    void CompleteMethod_TIPS(bool completed);

    // --- Cross promotion (game/GameCrossPromo.cpp) ------------------------------------------------
    SceneObject* CrossPromo = nullptr;
    SceneObject* textureImage = nullptr;  // shows the downloaded icon (its image)
    std::vector<std::u16string> allIcons;
    std::vector<std::u16string> allLang;
    std::vector<std::u16string> allURL;
    int32_t totalLinks = 0;
    int32_t randomNumber = 0;  // the promotion whose icon shows (its button opens its page)

    Routine ShowCrossPromo();
    void OnCrossPromoButtonPressed();
};

}  // namespace hexaletra
