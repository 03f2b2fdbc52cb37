// The light and the dark palette of the panels, buttons and labels.

#include "engine/SceneObject.h"
#include "game/Game.h"
#include "platform/Services.h"
#include "progress/GamePreferencesManager.h"
#include "views/HighContrast.h"

namespace hexaletra {

namespace {

struct Rgba {
    int r, g, b, a;
};

struct ImageColours {
    SceneObject* Game::*image;
    Rgba light, dark;
};

struct LabelColours {
    TextLabel* Game::*label;
    Rgba light, dark;
};

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kSoftWhite{227, 227, 227, 255};
constexpr Rgba kCream{248, 233, 167, 255};
constexpr Rgba kPanel{71, 77, 71, 255};
constexpr Rgba kPaper{248, 251, 249, 255};
constexpr Rgba kShineLight{238, 238, 242, 150};
constexpr Rgba kShineDark{64, 69, 64, 255};
constexpr Rgba kPopupDark{108, 126, 108, 255};
constexpr Rgba kControlDark{0, 110, 102, 255};
constexpr Rgba kRed{235, 40, 75, 255};

const ImageColours kImages[] = {
    {&Game::backPopup, kWhite, kPanel},
    {&Game::fillPopup, kPaper, kPanel},
    {&Game::shinePopup, kShineLight, kShineDark},
    {&Game::optionsPopup, kWhite, kPopupDark},
    {&Game::infoPopup, kWhite, kPopupDark},
    {&Game::backPLAYPopup, kWhite, kPanel},
    {&Game::fillPLAYPopup, kPaper, kPanel},
    {&Game::shinePLAYPopup, kShineLight, kShineDark},
    {&Game::wordsPopup, kWhite, {40, 44, 40, 255}},  // a dark word box under a light word
    // The play controls keep a pressable face in the dark: a deep teal under light
    // captions, not a grey that reads as disabled.
    {&Game::tipPopup, kWhite, kControlDark},
    {&Game::delPopup, kWhite, kControlDark},
    {&Game::shufflePopup, kWhite, kControlDark},
    {&Game::okPopup, kWhite, kControlDark},
    {&Game::backWORDSPopup, kWhite, kPanel},
    {&Game::fillWORDSPopup, kPaper, kPanel},
    {&Game::shineWORDSPopup, kShineLight, kShineDark},
    {&Game::backPROFILEPopup, kWhite, kPanel},
    {&Game::fillPROFILEPopup, kPaper, kPanel},
    {&Game::shinePROFILEPopup, kShineLight, kShineDark},
    {&Game::backYESTERDAYPopup, kWhite, kPanel},
    {&Game::headYESTERDAYPopup, {255, 251, 232, 255}, {99, 97, 95, 255}},
    {&Game::r01LINE, kRed, kBlack},
    {&Game::r02LINE, kRed, kBlack},
    {&Game::r03LINE, kRed, kBlack},
};

const LabelColours kLabels[] = {
    {&Game::TitleTXT, kBlack, kWhite},
    {&Game::TipTXT, kBlack, kSoftWhite},
    {&Game::Guion00TXT, kBlack, kWhite},
    {&Game::CuantasTXT, kBlack, kCream},
    {&Game::HoyTXT, kBlack, kSoftWhite},
    {&Game::PalabrasTXT, kRed, kSoftWhite},
    {&Game::SoundTXT, kBlack, kSoftWhite},
    {&Game::HapticTXT, kBlack, kSoftWhite},
    {&Game::Guion01TXT, kBlack, kSoftWhite},
    {&Game::Guion02TXT, kBlack, kSoftWhite},
    {&Game::GameverTXT, kBlack, kSoftWhite},
    {&Game::ClaroTXT, kBlack, kSoftWhite},
    {&Game::levelTXT, {39, 190, 177, 255}, kCream},
    {&Game::newWordsTXT, kBlack, kCream},
    {&Game::timerTXT, kBlack, kCream},
    {&Game::statsTXT, kBlack, kCream},
    {&Game::pDiaTXT, kBlack, kSoftWhite},
    {&Game::palDiaTXT, kBlack, kSoftWhite},
    {&Game::pTotalTXT, {20, 0, 0, 255}, kSoftWhite},
    {&Game::shareTXT, kBlack, kSoftWhite},
    {&Game::rateTXT, kBlack, kSoftWhite},
};

bool sameRgb(Color a, Color b)
{
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b);
}

void recolourSubtree(SceneObject& obj, Color from, Color to)
{
    if (Image* image = obj.image(); image && sameRgb(image->color, from)) image->color = {to.r, to.g, to.b, image->color.a};
    for (const auto& child : obj.children()) recolourSubtree(*child, from, to);
}

void recolour(const Game::ThemedColour& e, bool light)
{
    if (!e.object) return;
    const Color to = light ? e.light : e.dark;
    if (e.subtree) {
        recolourSubtree(*e.object, light ? e.dark : e.light, to);
    } else if (Image* image = e.object->image()) {
        image->color = to;
    }
}

}  // namespace

void Game::repaint()
{
    if (savegame) DarkModeONOFF(savegame->DarkActive);
}

void Game::DarkModeONOFF(bool OnOff)
{
    // The high-contrast palette builds on the light one.
    const bool contrast = highContrast && highContrast->on;
    if (contrast) OnOff = true;
    // Every popup box of our own takes the popup colour of the information popup first;
    // the boxes of the table below then take their own.
    const Rgba& popup = OnOff ? kWhite : kPopupDark;
    for (SceneObject* box : themedPopups) ChangeCLR(box, popup.r, popup.g, popup.b, popup.a);
    for (const ImageColours& e : kImages) {
        const Rgba& c = OnOff ? e.light : e.dark;
        ChangeCLR(this->*e.image, c.r, c.g, c.b, c.a);
    }
    for (const LabelColours& e : kLabels) {
        const Rgba& c = OnOff ? e.light : e.dark;
        ChangeTXTCLR(this->*e.label, c.r, c.g, c.b, c.a);
    }
    // ins01TXT … ins14TXT, the lines of the instructions, share one colour: the body text
    // of the popups. The popups and panels of our own, the house adverts included, take
    // the colours of the information popup and its text.
    const Rgba& ins = OnOff ? kBlack : kSoftWhite;
    for (TextLabel* label : insTXT) ChangeTXTCLR(label, ins.r, ins.g, ins.b, ins.a);
    for (TextLabel* label : themedText) ChangeTXTCLR(label, ins.r, ins.g, ins.b, ins.a);
    bodyTextColor = Color::bytes(ins.r, ins.g, ins.b, ins.a);
    for (const ThemedColour& e : themedImages) recolour(e, OnOff);
    for (const ThemedColour& e : themedLabels)
        if (e.object && e.object->label()) e.object->label()->color = OnOff ? e.light : e.dark;
    for (const ThemedHeading& e : themedHeadings)
        if (e.label) e.label->color = OnOff ? e.light : Color::bytes(kCream.r, kCream.g, kCream.b, kCream.a);
    // The adverts' strip, titles and buttons: the teal, deepened in the high-contrast palette.
    const Color teal = Color::bytes(39, 190, 177);
    services().ads->setColours(Color::bytes(popup.r, popup.g, popup.b, popup.a), bodyTextColor,
                               contrast ? HighContrast::deepen(teal) : teal);
    if (contrast) highContrast->Apply();
}

void Game::ChangeCLR(SceneObject* theObject, int RD, int GR, int BL, int AL)
{
    if (theObject && theObject->image()) theObject->image()->color = Color::bytes(RD, GR, BL, AL);
}

void Game::ChangeTXTCLR(TextLabel* theObject, int RD, int GR, int BL, int AL)
{
    if (theObject) theObject->color = Color::bytes(RD, GR, BL, AL);
}

}  // namespace hexaletra
