// The light and the dark palette of the panels, buttons and labels.

#include "game/Palette.h"

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "platform/Services.h"
#include "views/HighContrast.h"

namespace hexaletra {

namespace {

struct Rgba {
    int r, g, b, a;
};

struct ImageColours {
    SceneObject* Palette::Views::*image;
    Rgba light, dark;
};

struct LabelColours {
    TextLabel* Palette::Views::*label;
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
    {&Palette::Views::backPopup, kWhite, kPanel},
    {&Palette::Views::fillPopup, kPaper, kPanel},
    {&Palette::Views::shinePopup, kShineLight, kShineDark},
    {&Palette::Views::optionsPopup, kWhite, kPopupDark},
    {&Palette::Views::infoPopup, kWhite, kPopupDark},
    {&Palette::Views::backPLAYPopup, kWhite, kPanel},
    {&Palette::Views::fillPLAYPopup, kPaper, kPanel},
    {&Palette::Views::shinePLAYPopup, kShineLight, kShineDark},
    {&Palette::Views::wordsPopup, kWhite, {40, 44, 40, 255}},  // a dark word box under a light word
    // The play controls keep a pressable face in the dark: a deep teal under light
    // captions, not a grey that reads as disabled.
    {&Palette::Views::tipPopup, kWhite, kControlDark},
    {&Palette::Views::delPopup, kWhite, kControlDark},
    {&Palette::Views::shufflePopup, kWhite, kControlDark},
    {&Palette::Views::okPopup, kWhite, kControlDark},
    {&Palette::Views::backWORDSPopup, kWhite, kPanel},
    {&Palette::Views::fillWORDSPopup, kPaper, kPanel},
    {&Palette::Views::shineWORDSPopup, kShineLight, kShineDark},
    {&Palette::Views::backPROFILEPopup, kWhite, kPanel},
    {&Palette::Views::fillPROFILEPopup, kPaper, kPanel},
    {&Palette::Views::shinePROFILEPopup, kShineLight, kShineDark},
    {&Palette::Views::backYESTERDAYPopup, kWhite, kPanel},
    {&Palette::Views::headYESTERDAYPopup, {255, 251, 232, 255}, {99, 97, 95, 255}},
    {&Palette::Views::r01LINE, kRed, kBlack},
    {&Palette::Views::r02LINE, kRed, kBlack},
    {&Palette::Views::r03LINE, kRed, kBlack},
};

const LabelColours kLabels[] = {
    {&Palette::Views::TitleTXT, kBlack, kWhite},
    {&Palette::Views::TipTXT, kBlack, kSoftWhite},
    {&Palette::Views::Guion00TXT, kBlack, kWhite},
    {&Palette::Views::CuantasTXT, kBlack, kCream},
    {&Palette::Views::HoyTXT, kBlack, kSoftWhite},
    {&Palette::Views::PalabrasTXT, kRed, kSoftWhite},
    {&Palette::Views::SoundTXT, kBlack, kSoftWhite},
    {&Palette::Views::HapticTXT, kBlack, kSoftWhite},
    {&Palette::Views::Guion01TXT, kBlack, kSoftWhite},
    {&Palette::Views::Guion02TXT, kBlack, kSoftWhite},
    {&Palette::Views::GameverTXT, kBlack, kSoftWhite},
    {&Palette::Views::ClaroTXT, kBlack, kSoftWhite},
    {&Palette::Views::levelTXT, {39, 190, 177, 255}, kCream},
    {&Palette::Views::newWordsTXT, kBlack, kCream},
    {&Palette::Views::timerTXT, kBlack, kCream},
    {&Palette::Views::statsTXT, kBlack, kCream},
    {&Palette::Views::pDiaTXT, kBlack, kSoftWhite},
    {&Palette::Views::palDiaTXT, kBlack, kSoftWhite},
    {&Palette::Views::pTotalTXT, {20, 0, 0, 255}, kSoftWhite},
    {&Palette::Views::shareTXT, kBlack, kSoftWhite},
    {&Palette::Views::rateTXT, kBlack, kSoftWhite},
};

bool sameRgb(Color a, Color b)
{
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b);
}

void recolourSubtree(SceneObject& obj, Color from, Color to)
{
    if (Image* image = obj.image(); image && sameRgb(image->color, from))
        image->color = {to.r, to.g, to.b, image->color.a};
    for (const auto& child : obj.children()) recolourSubtree(*child, from, to);
}

void recolour(const Palette::ThemedColour& e, bool light)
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

void Palette::DarkModeONOFF(bool OnOff)
{
    // The high-contrast palette builds on the light one.
    const bool contrast = views.highContrast && views.highContrast->on;
    if (contrast) OnOff = true;
    // Every popup box of our own takes the popup colour of the information popup first;
    // the boxes of the table below then take their own.
    const Rgba& popup = OnOff ? kWhite : kPopupDark;
    for (SceneObject* box : views.themedPopups) ChangeCLR(box, popup.r, popup.g, popup.b, popup.a);
    for (const ImageColours& e : kImages) {
        const Rgba& c = OnOff ? e.light : e.dark;
        ChangeCLR(views.*e.image, c.r, c.g, c.b, c.a);
    }
    for (const LabelColours& e : kLabels) {
        const Rgba& c = OnOff ? e.light : e.dark;
        ChangeTXTCLR(views.*e.label, c.r, c.g, c.b, c.a);
    }
    // ins01TXT … ins14TXT, the lines of the instructions, share one colour: the body text
    // of the popups. The popups and panels of our own, the house adverts included, take
    // the colours of the information popup and its text.
    const Rgba& ins = OnOff ? kBlack : kSoftWhite;
    for (TextLabel* label : views.insTXT) ChangeTXTCLR(label, ins.r, ins.g, ins.b, ins.a);
    for (TextLabel* label : views.themedText) ChangeTXTCLR(label, ins.r, ins.g, ins.b, ins.a);
    bodyTextColor_ = Color::bytes(ins.r, ins.g, ins.b, ins.a);
    for (const ThemedColour& e : views.themedImages) recolour(e, OnOff);
    for (const ThemedColour& e : views.themedLabels)
        if (e.object && e.object->label()) e.object->label()->color = OnOff ? e.light : e.dark;
    for (const ThemedHeading& e : views.themedHeadings)
        if (e.label) e.label->color = OnOff ? e.light : Color::bytes(kCream.r, kCream.g, kCream.b, kCream.a);
    // The adverts' strip, titles and buttons: the teal, deepened in the high-contrast palette.
    const Color teal = Color::bytes(39, 190, 177);
    host_.services().ads->setColours(Color::bytes(popup.r, popup.g, popup.b, popup.a), bodyTextColor_,
                                     contrast ? HighContrast::deepen(teal) : teal);
    if (contrast) views.highContrast->Apply();
}

void Palette::ChangeCLR(SceneObject* theObject, int RD, int GR, int BL, int AL)
{
    if (theObject && theObject->image()) theObject->image()->color = Color::bytes(RD, GR, BL, AL);
}

void Palette::ChangeTXTCLR(TextLabel* theObject, int RD, int GR, int BL, int AL)
{
    if (theObject) theObject->color = Color::bytes(RD, GR, BL, AL);
}

}  // namespace hexaletra
