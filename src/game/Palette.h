#pragma once
// The light and the dark palette (and the high-contrast one over the light) of the
// panels, buttons and labels of every screen and dialog.

#include <array>
#include <vector>

#include "platform/Types.h"

namespace hexaletra {

class Component;
class HighContrast;
class SceneObject;
struct TextLabel;

class Palette {
public:
    // What lies around and on the cards beyond the table (the page and its honeycomb, the
    // top and tab bars, the word box, the captions of the play controls): the whole
    // screen follows the palette. `subtree`: every image under the object that shows the
    // other palette's colour (the honeycomb's cells, copied from their template) as well.
    struct ThemedColour {
        SceneObject* object;
        Color light, dark;
        bool subtree = false;
    };
    // Headings of our own panels: their own colour in the light palette, the colour of the
    // headings and figures (statsTXT, levelTXT) in the dark one.
    struct ThemedHeading {
        TextLabel* label;
        Color light;
    };

    // Images (scene objects whose image is recoloured) and labels of the palette table.
    struct Views {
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
        std::vector<ThemedHeading> themedHeadings;
        // Boxes of our own popups that take the popup colour of the palette, as the
        // information and settings popups of the table do.
        std::vector<SceneObject*> themedPopups;
        std::vector<ThemedColour> themedImages;
        std::vector<ThemedColour> themedLabels;  // the label on the object
        HighContrast* highContrast = nullptr;    // the third palette's switch, over the light one
    };

    // `host`: the component whose services, tweens and routines it uses, and whose life its
    // callbacks end with.
    explicit Palette(Component& host) : host_(host) {}

    Views views;

    void DarkModeONOFF(bool OnOff);
    // The body text's colour that the palette painted last, for labels that a panel
    // colours as it fills them.
    Color bodyText() const { return bodyTextColor_; }
    static void ChangeCLR(SceneObject* theObject, int RD, int GR, int BL, int AL);
    static void ChangeTXTCLR(TextLabel* theObject, int RD, int GR, int BL, int AL);

private:
    Component& host_;
    Color bodyTextColor_ = Color::bytes(0, 0, 0);
};

}  // namespace hexaletra
