// The game scene's popups: each a full-canvas object with a ShowPopUP, a dimmed
// backdrop that keeps presses from what lies under it, and a box with a title bar.

#include "app/GameSceneParts.h"
#include "game/Game.h"
#include "platform/Haptics.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "views/PopulateGrid_Yesterday.h"
#include "views/DaySummary.h"
#include "views/HighContrast.h"
#include "views/HintGrid.h"
#include "views/RankLadder.h"
#include "extras/WordMeaning.h"
#include "views/PopulateGrid.h"
#include "views/ShowPopUP.h"

namespace hexaletra::scene {

// Builds the frame shared by the popups below: an inactive full-canvas object under the root,
// holding the backdrop, the box and its title bar. Callers add their content to the returned box
// and open or close the popup through the returned ShowPopUP. The children's names are made from
// the popup's name, and some code finds them by such names later, so two popups must not share
// one.
Popup popup(Built& b, const std::string& name, const std::u16string& title, float w, float h, Color face)
{
    SceneObject* obj = look::fill(*b.root, name);
    obj->setActive(false);
    SceneObject* backdrop = look::fill(*obj, name + "Background");
    look::paint(backdrop, look::kShade, Shape::Rect);
    // The backdrop gets an opacity of its own; the box is its sibling, not its child, so fading
    // the backdrop leaves the box as it is.
    backdrop->addGroup();
    SceneObject* box = place(obj, name + "Box", 0, 0, w, h);
    look::paint(box, face, Shape::RoundedRect, 44.0f);
    // The bar is 100 high and centred 70 below the box's top edge, so it covers the band from 20
    // to 120 below it. In a box 700 high that is y 230 to 330, and content has to start lower than
    // 230.
    SceneObject* bar = place(box, name + "Title", 0, h / 2 - 70, w - 40, 100);
    decoration(bar, look::kTeal, Shape::RoundedRect, 30.0f);
    look::text(bar, title, 52, look::kWhite, true);

    ShowPopUP* show = obj->addComponent<ShowPopUP>();
    show->box = box;
    show->background = backdrop;
    show->openSound = b.sound;
    // The box follows the palette (the popups of the palette table take their own colours).
    b.palette.themedPopups.push_back(box);
    return {box, show};
}

namespace {

// A message popup: a white box with a text and its buttons along the bottom.
Popup messagePopup(Built& b, const std::string& name, const std::u16string& title, const std::u16string& text,
                   float textY = 60.0f, float textHeight = 260.0f, float height = 700.0f)
{
    // With the default values the text spans y 190 to -70, between the title bar (down to 230) and
    // buttons centred on -230 (up to -180). A caller that moves the text or adds content has to
    // keep these bands apart.
    Popup p = popup(b, name, title, 860, height, look::kWhite);
    // The label is named after the popup plus "Text"; buildMeaning finds its question label by
    // that name.
    TextLabel* message = label(p.box, name + "Text", text, 0, textY, 780, textHeight, 44, look::kInk);
    message->wrap = true;
    // Its text follows the palette, as its box does.
    b.palette.themedText.push_back(message);
    return p;
}

}  // namespace

// The button only runs the given action and closes nothing by itself, so the action has to do the
// closing: either the ShowPopUP's close() or the controller's own method where it has more to do
// than close.
SceneObject* closeButton(SceneObject* box, const std::string& name, float y, std::function<void()> action)
{
    return button(box, name, u"CERRAR", 0, y, 420, 100, look::kTeal, look::kWhite, std::move(action));
}

namespace {

// A settings row: a palette caption and, unless `control` is empty, a switch on the right.
SceneObject* switchRow(SceneObject* box, const std::string& name, float y, const std::u16string& caption,
                       TextLabel*& captionLabel, SceneObject** control)
{
    // The row is the parent of the caption and the switch and is what the caller gets back, so
    // hiding it hides both at once. The caption goes out through captionLabel.
    SceneObject* row = place(box, name, 0, y, 820, 110);
    captionLabel = label(row, name + "Caption", caption, -150, 0, 480, 90, 48, Color::bytes(0, 0, 0), true);
    SceneObject* track = place(row, name + "Switch", 280, 0, 170, 80);
    look::paint(track, look::kTeal, Shape::RoundedRect, 40.0f);
    track->addToggle();
    // The handle has to stay the first child of the track, because buildSettings takes child(0) as
    // the handle of the contrast switch. At x 45 it stands in the right half, 8 units from the
    // track's end (85 - 45 - 32).
    decoration(place(track, name + "Handle", 45, 0, 64, 64), look::kWhite, Shape::Circle);
    *control = track;
    return row;
}

// Builds the rows from the top down and hands their captions, switches and divider labels to the
// fields of the palette, the dialogs and the scene. The switches for sound, haptics and theme are
// only stored here; the contrast switch is also given its listener.
void buildSettings(Built& b)
{
    Game* g = b.game;
    // A device that cannot vibrate has its haptics row hidden at the game's start (with the
    // divider under it): the rows below close up and the box is shorter by that band.
    Haptics* haptics = b.engine->services().haptics;
    // A platform without a haptics service counts as one that cannot vibrate, and the null test
    // has to come before the call.
    const bool vibrates = haptics && haptics->canVibrate();
    constexpr float kHapticsBand = 180.0f;  // the row and its divider, 90 units each
    // The box is 1190 high with the haptics band and 1010 without it.
    const float h = vibrates ? 1190.0f : 1190.0f - kHapticsBand;
    Popup p = popup(b, "GameSettings", u"AJUSTES", 900, h, look::kWhite);
    b.dialogs.GameSettings = p.show;
    b.palette.optionsPopup = p.box;
    const Color black = Color::bytes(0, 0, 0);
    // Rows by their distance from the top of the box; those under the haptics band move up without it.
    const float top = h / 2.0f;
    // Taken off the distance of each row under the band. The exit button is 940 from the top of
    // the tall box and 760 from the top of the short one, which leaves 250 to the bottom edge in
    // both.
    const float below = vibrates ? 0.0f : kHapticsBand;
    // Turns a distance from the top edge into a y relative to the box's centre: in the tall box
    // top is 595, so at(230) gives 365.
    auto at = [top](float fromTop) { return top - fromTop; };

    switchRow(p.box, "SoundRow", at(230), u"SONIDO", b.palette.SoundTXT, &b.soundSwitch);
    b.palette.Guion01TXT = label(p.box, "Guion01TXT", u"— — — — —", 0, at(320), 600, 50, 40, black);
    // The returned row is kept so that it can be hidden as a whole. Without vibration the theme
    // row below also lands at 410 (590 - 180), so the two would overlap if this row stayed
    // visible.
    b.dialogs.haptikAvailable =
        switchRow(p.box, "haptikAvailable", at(410), u"VIBRACIÓN", b.palette.HapticTXT, &b.haptikSwitch);
    b.palette.Guion02TXT = label(p.box, "Guion02TXT", u"— — — — —", 0, at(500), 600, 50, 40, black);
    if (!vibrates) b.palette.Guion02TXT->owner->setActive(false);
    switchRow(p.box, "DarkRow", at(590 - below), u"TEMA CLARO", b.palette.ClaroTXT, &b.darkSwitch);
    // The third palette: its own switch, kept under its own key.
    TextLabel* contrastCaption = nullptr;
    SceneObject* contrastSwitch = nullptr;
    switchRow(p.box, "ContrastRow", at(715 - below), u"ALTO CONTRASTE", contrastCaption, &contrastSwitch);
    // This caption has no palette field of its own, unlike those of the other rows, so it is
    // registered in the themed list instead.
    b.palette.themedText.push_back(contrastCaption);
    auto* contrast = contrastSwitch->addComponent<HighContrast>();
    contrast->game = g;
    contrast->root = b.root;
    contrast->track = contrastSwitch;
    contrast->handle = contrastSwitch->child(0);
    // The component sits on the switch it listens to, and the listener passes on the new state as
    // it is: on means high contrast.
    contrastSwitch->toggle()->addListener([contrast](bool on) { contrast->Set(on); });
    b.palette.highContrast = contrast;
    b.palette.GameverTXT =
        label(p.box, "GameverTXT", u"Versión " + b.options.version, 0, at(820 - below), 700, 60, 40, black);

    SceneObject* exitRow = button(p.box, "ExitButton", u"SALIR DEL JUEGO", 0, at(940 - below), 560, 100, look::kAccent,
                                  look::kWhite, [g] { g->dialogs.ShowPopupEXIT(); });
    // Relies on button() putting the caption in the button's first child.
    b.dialogs.exitRowTXT = exitRow->child(0)->label();
    // Leaves through the dialogs controller's ResumePause, not by closing the popup directly as
    // the info popup does.
    closeButton(p.box, "GameSettingsClose", at(1080 - below), [g] { g->dialogs.ResumePause(); });
}

void buildInfo(Built& b)
{
    Popup p = popup(b, "GameInfo", u"CÓMO SE JUEGA", 960, 1500, look::kWhite);
    b.dialogs.GameInfo = p.show;
    b.palette.infoPopup = p.box;
    static const char16_t* const kLines[14] = {
        u"Cada día hay siete letras nuevas.",
        u"Forma palabras tocando las letras.",
        u"Todas llevan la letra central.",
        u"Cada palabra tiene tres letras o más.",
        u"Puedes repetir las letras.",
        u"Pulsa OK para comprobar tu palabra.",
        u"Cada letra de una palabra vale un punto.",
        u"La palabra del día suma 40 puntos más.",
        u"Si usa las siete letras, suma 20 más.",
        u"No hace falta escribir los acentos.",
        u"Tu rango sube con cada palabra hallada.",
        u"Tienes tres pistas cada día.",
        u"Un vídeo te da más pistas o una palabra.",
        u"A medianoche llegan letras nuevas.",
    };
    // The loop runs over the palette's array, not over kLines, so insTXT must not hold more than
    // these 14 texts. Lines are 78 apart: the first is at y 560 and a fourteenth at -454, just
    // above the legend; a fifteenth would fall at -532, on top of it.
    for (std::size_t i = 0; i < b.palette.insTXT.size(); ++i) {
        const std::string name = "ins" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "TXT";
        b.palette.insTXT[i] = label(p.box, name, kLines[i], 0, 560.0f - 78.0f * static_cast<float>(i), 880, 70, 36,
                                    Color::bytes(0, 0, 0));
    }
    // What the ten dots under JUGAR's rank line are: NOVATO without one, GENIO with all.
    SceneObject* legend = place(p.box, "RankDotsLegend", 0, -515, 880, 40);
    b.palette.themedText.push_back(
        label(legend, "RankDotsLegendLow", u"NOVATO", -370, 0, 180, 40, 30, look::kInk, true));
    // Ten dots, 50 apart, run from x -225 to 225, so they are centred between the two rank names.
    // They are a fixed picture and do not follow the player's rank.
    for (int i = 0; i < 10; ++i)
        decoration(place(legend, "RankDotsLegendDot" + std::to_string(i + 1), -225.0f + 50.0f * static_cast<float>(i),
                         0, 30, 30),
                   look::kAccent, Shape::Circle);
    b.palette.themedText.push_back(
        label(legend, "RankDotsLegendHigh", u"GENIO", 370, 0, 180, 40, 30, look::kInk, true));
    b.palette.themedText.push_back(label(p.box, "RankDotsLegendText", u"Se enciende un punto por cada rango que subes.",
                                         0, -572, 880, 56, 34, look::kInk));
    // The button's action outlives this function, so it captures a copy of the pointer and not the
    // local p.
    ShowPopUP* show = p.show;
    closeButton(p.box, "GameInfoClose", -675, [show] { show->close(); });
}

void buildYesterday(Built& b)
{
    Popup p = popup(b, "YesterdayWords", u"PALABRAS DE AYER", 960, 1560, look::kWhite);
    b.dialogs.YesterdayWords = p.show;
    b.palette.backYESTERDAYPopup = p.box;

    b.palette.r01LINE = place(p.box, "r01LINE", 0, 640, 880, 8);
    decoration(b.palette.r01LINE, look::kAccent, Shape::Rect);
    SceneObject* head = place(p.box, "headYESTERDAYPopup", 0, 530, 920, 180);
    decoration(head, Color::bytes(255, 251, 232), Shape::RoundedRect, 30.0f);
    SceneObject* chip = place(head, "mainWChip", 0, 0, 700, 130);
    decoration(chip, kChip, Shape::RoundedRect, 30.0f);
    // The label belongs to the scene object, so its address can be handed to the list below and
    // stays usable after this function returns.
    TextLabel& mainW = look::text(look::fill(*chip, "mainW", 8.0f), u"", 72, look::kInk, true);
    b.palette.headYESTERDAYPopup = head;
    b.palette.r02LINE = place(p.box, "r02LINE", 0, 420, 880, 8);
    decoration(b.palette.r02LINE, look::kAccent, Shape::Rect);

    // Three words a row in cells of 290 units: the content is 870 wide after its inset of 30.
    SceneObject* view = place(p.box, "YesterdayView", 0, -50, 900, 900);
    SceneObject* content = wordList(view, "YesterdayContent", 290.0f);
    auto* list = content->addComponent<PopulateGrid_Yesterday>();
    // The two row templates have the same size and differ in colour. They live under b.templates,
    // not in the list's content, and the list holds pointers to them.
    list->rowTemplate = wordRow(b.templates, "YesterdayRow", 290, kChip);
    list->foundRowTemplate = wordRow(b.templates, "YesterdayFoundRow", 290, Color::bytes(109, 219, 208));
    list->slideArea = content;
    list->parseWords = b.parseWords;
    list->mainW = &mainW;
    list->savedData = b.savegame;
    // Kept for buildMeaning, which sets the list's onFoundPressed; this popup therefore has to be
    // built before that one.
    b.yesterdayList = list;

    b.palette.r03LINE = place(p.box, "r03LINE", 0, -520, 880, 8);
    decoration(b.palette.r03LINE, look::kAccent, Shape::Rect);
    ShowPopUP* show = p.show;
    closeButton(p.box, "YesterdayWordsClose", -690, [show] { show->close(); });
}

// An offer or question with a confirm and a dismiss button.
ShowPopUP* twoButtonPopup(Built& b, const std::string& name, const std::u16string& title, const std::u16string& text,
                          const std::u16string& yes, Color yesFace, std::function<void()> confirm,
                          const std::u16string& no)
{
    // The two buttons behave differently: the dismiss button closes the popup, while the confirm
    // button only runs the caller's action, which has to close the popup itself if it should go
    // away.
    Popup p = messagePopup(b, name, title, text);
    ShowPopUP* show = p.show;
    // Each button is 360 wide and centred 200 from the middle, which leaves a gap of 40 between
    // them and 50 to the sides of the box.
    button(p.box, name + "Confirm", yes, -200, -230, 360, 100, yesFace, look::kWhite, std::move(confirm));
    button(p.box, name + "Dismiss", no, 200, -230, 360, 100, kChip, look::kInk, [show] { show->close(); });
    return show;
}

// The rank ladder, opened from the rank line: GENIO at the top, NOVATO at the bottom.
void buildRankLadder(Built& b)
{
    Game* g = b.game;
    Popup p = popup(b, "RankLadder", u"RANGOS DE HOY", 900, 1300, look::kWhite);
    auto* ladder = p.box->addComponent<RankLadder>();
    ladder->game = g;
    ladder->panel = p.show;
    for (int r = 0; r < RankLadder::kRanks; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const std::string n = std::to_string(r);
        // Rank 0 takes the lowest row and each rank stands 80 above the one before: rank 0 at y
        // -350, rank 10 at 450. A rank 11 would be centred on 530, the lower edge of the title
        // bar, so more ranks need a taller box or closer rows.
        SceneObject* row = place(p.box, "RankRow" + n, 0, -350.0f + 80.0f * static_cast<float>(r), 820, 76);
        ladder->marks[i] = place(row, "RankMark" + n, 0, 0, 820, 72);
        decoration(ladder->marks[i], Color::bytes(109, 219, 208), Shape::RoundedRect, 24.0f);
        ladder->names[i] = label(row, "RankName" + n, u"", -170, 0, 440, 70, 40, look::kInk, true);
        ladder->names[i]->hAlign = HAlign::Left;
        ladder->needs[i] = label(row, "RankNeeds" + n, u"", 230, 0, 340, 70, 38, look::kInk);
        ladder->needs[i]->hAlign = HAlign::Right;
    }
    // The mark's light teal is not registered with the palette here, so the text on it gets a
    // fixed dark ink.
    ladder->onMark = look::kInk;
    ladder->nextTXT = label(p.box, "RankNext", u"", 0, -450, 820, 70, 40, look::kInk, true);
    // The rows off the mark take the palette's body text as the ladder fills them; the line
    // under them takes it from the palette.
    b.palette.themedText.push_back(ladder->nextTXT);
    closeButton(p.box, "RankLadderClose", -560, [ladder] { ladder->Hide(); });
    // Popups without a field of their own in one of the controllers are registered in this list:
    // the ladder, the hint grid, the meaning offer and the day summary.
    b.dialogs.panels.push_back(p.show);
    // The rank line opens it.
    b.score.levels->owner->addClickable().onClick = [ladder] { ladder->Show(); };
    b.rankLadder = ladder;
}

// The offer of a word's meaning, from today's and yesterday's lists and the revealed word.
void buildMeaning(Built& b)
{
    // The component is made before its popup and on a separate object, because the confirm action
    // needs its pointer while the popup is being built.
    auto* meaning = b.systems->addChild("WordMeaning")->addComponent<WordMeaning>();
    meaning->parseWords = b.parseWords;
    meaning->panel = twoButtonPopup(b, "Meaning", u"SIGNIFICADO", u"", u"VER", look::kDeepTeal,
                                    [meaning] { meaning->Open(); }, u"AHORA NO");
    // twoButtonPopup returns no label, so the question is found by the name messagePopup gave it:
    // "Meaning" plus "Text". Renaming the popup means changing this lookup too.
    meaning->questionTXT = b.root->find("MeaningText")->label();
    b.dialogs.panels.push_back(meaning->panel);
    // Today's list reports the index of the pressed row, while yesterday's list below reports the
    // word itself, so they go to different methods. Both lists must exist by now.
    b.todayList->onRowPressed = [meaning](std::size_t i) { meaning->OfferToday(i); };
    b.yesterdayList->onFoundPressed = [meaning](const std::u16string& word) { meaning->Offer(word); };
    // The revealed word's popup offers it too.
    button(b.videos.NewWord->box, "NewWordMeaning", u"SIGNIFICADO", 0, -115, 420, 90, kChip, look::kInk,
           [word = b.videos.newWordTxt, meaning] { meaning->OfferFolded(word->text); });
}

// The free hint grid, opened from the words screen.
void buildHintGrid(Built& b)
{
    Popup p = popup(b, "HintGrid", u"CUADRO DE PISTAS", 980, 1500, look::kWhite);
    auto* grid = p.box->addComponent<HintGrid>();
    grid->parseWords = b.parseWords;
    grid->panel = p.show;
    // Two more rows and columns than the hint data: the first and last of each are the table's
    // edges, drawn as headings.
    constexpr int rows = HintGrid::kRows + 2, columns = HintGrid::kColumns + 2;
    SceneObject* table = place(p.box, "HintTable", 0, 232, 930, 72.0f * rows);
    decoration(table, kChip, Shape::RoundedRect, 24.0f);
    for (int r = 0; r < rows; ++r) {
        std::vector<TextLabel*> line;
        for (int c = 0; c < columns; ++c) {
            const bool heading = r == 0 || c == 0 || r == rows - 1 || c == columns - 1;
            const std::string name = "Hint" + std::to_string(r) + "_" + std::to_string(c);
            // The offsets centre a table of 9 rows and 13 columns: x runs from -420 to 420 and y
            // from 288 to -288. The table's height follows the row count but these offsets do not,
            // so a change to kRows or kColumns has to change them as well.
            line.push_back(label(table, name, u"", -420.0f + 70.0f * static_cast<float>(c),
                                 288.0f - 72.0f * static_cast<float>(r), 70, 68, 34,
                                 heading ? look::kDeepTeal : look::kInk, heading));
        }
        // The labels are stored row by row, so cells[r][c] is the label at row r and column c,
        // headings included. The local vector is rebuilt in the next round and can be moved from.
        grid->cells.push_back(std::move(line));
    }
    // The cells lie on the light table; the beginnings under it, on the box, follow the palette.
    b.palette.themedText.push_back(
        label(p.box, "HintBeginningsTitle", u"EMPIEZAN POR", 0, -150, 880, 60, 38, look::kInk, true));
    grid->beginningsTXT = label(p.box, "HintBeginnings", u"", 0, -350, 880, 320, 34, look::kInk);
    b.palette.themedText.push_back(grid->beginningsTXT);
    grid->beginningsTXT->wrap = true;
    // The text hangs from the top of its area, so a short list of beginnings starts right under
    // its heading instead of floating in the middle.
    grid->beginningsTXT->vAlign = VAlign::Top;
    closeButton(p.box, "HintGridClose", -640, [grid] { grid->Hide(); });
    b.dialogs.panels.push_back(p.show);
    // buildWords creates this button with an empty action, so the words screen has to be built
    // before the popups, and under this very name.
    b.root->find("HintGridButton")->clickable()->onClick = [grid] { grid->Show(); };
    b.hintGrid = grid;
}

// The day summary: after the day's completion, and once at the start after a day played,
// with the words of that day's list that were missed.
void buildDaySummary(Built& b)
{
    Game* g = b.game;
    Popup p = popup(b, "DaySummary", u"RESUMEN DEL DÍA", 860, 1560, look::kWhite);
    auto* summary = p.box->addComponent<DaySummary>();
    summary->stats = b.stats;
    summary->parseWords = b.parseWords;
    summary->savegame = b.savegame;
    summary->panel = p.show;
    summary->dayTXT = label(p.box, "SummaryDay", u"", 0, 590, 780, 70, 44, look::kDeepTeal, true);
    summary->wordsTXT = label(p.box, "SummaryWords", u"", 0, 490, 780, 90, 64, look::kInk, true);
    summary->pointsTXT = label(p.box, "SummaryPoints", u"", 0, 395, 780, 70, 48, look::kInk);
    summary->rankTXT = label(p.box, "SummaryRank", u"", 0, 310, 780, 80, 56, look::kInk, true);
    summary->mainWordTXT = label(p.box, "SummaryMainWord", u"", 0, 225, 780, 60, 40, look::kInk);
    summary->streakTXT = label(p.box, "SummaryStreak", u"", 0, 160, 780, 60, 40, look::kInk);
    summary->missedTitleTXT = label(p.box, "SummaryMissedTitle", u"", 0, 75, 780, 60, 40, look::kDeepTeal, true);
    // The area spans y 35 to -395, between the title above it and the share button, whose top is
    // at -450. Longer text wraps inside the width of 780.
    summary->missedTXT = label(p.box, "SummaryMissed", u"", 0, -180, 780, 430, 36, look::kInk);
    summary->missedTXT->wrap = true;
    summary->missedTXT->vAlign = VAlign::Top;
    // Its texts follow the palette: the headings as the palette's headings do, the lines
    // under them as its body text.
    b.palette.themedHeadings.push_back({summary->dayTXT, look::kDeepTeal});
    b.palette.themedHeadings.push_back({summary->missedTitleTXT, look::kDeepTeal});
    for (TextLabel* line : {summary->wordsTXT, summary->pointsTXT, summary->rankTXT, summary->mainWordTXT,
                            summary->streakTXT, summary->missedTXT})
        b.palette.themedText.push_back(line);
    // Copies the pointer to the profile screen's share button, so that screen has to be built
    // first.
    SceneObject* share = b.shareButton;
    button(p.box, "SummaryShare", u"COMPARTIR", 0, -500, 420, 100, look::kDeepTeal, look::kWhite, [share] {
        // The action is looked up at the press, not copied now, because buildProfile creates the
        // share button with an empty one. While it is still empty, the press does nothing.
        if (Clickable* c = share->clickable(); c && c->onClick) c->onClick();
    });
    closeButton(p.box, "DaySummaryClose", -640, [summary] { summary->Hide(); });
    b.dialogs.panels.push_back(p.show);
    g->daySummary = summary;
    // The completed day's summary follows the congratulations, however they are closed.
    b.dialogs.Congrats->onClosed = [summary] { summary->ShowToday(); };
}

}  // namespace

// Needs the play, words and profile screens in place: the popups attach to the rank line, today's
// list, the hint grid button and the share button. The order inside matters too: buildMeaning
// comes after yesterday's popup and the NewWord popup, and buildDaySummary after Congrats.
void buildPopups(Built& b)
{
    Game* g = b.game;
    buildInfo(b);
    buildSettings(b);
    buildYesterday(b);
    buildRankLadder(b);
    buildHintGrid(b);

    {
        Popup p = messagePopup(b, "Congrats", u"¡ENHORABUENA!",
                               u"Has encontrado todas las palabras de hoy. ¡Vuelve mañana a por más!");
        ShowPopUP* show = p.show;
        closeButton(p.box, "CongratsClose", -230, [show] { show->close(); });
        // Set before buildDaySummary runs, which attaches the summary to this popup's onClosed.
        b.dialogs.Congrats = show;
    }
    b.videos.RewardedADS = twoButtonPopup(
        b, "RewardedADS", u"¿VER UN VÍDEO?", u"Mira un vídeo hasta el final y te mostramos una palabra de hoy.",
        u"VER VÍDEO", look::kTeal, [g] { g->videos.ShowRewADS(); }, u"AHORA NO");
    b.videos.RewardedADS_TIPS = twoButtonPopup(
        b, "RewardedADS_TIPS", u"¿MÁS PISTAS?", u"Mira un vídeo hasta el final y recupera tus tres pistas.",
        u"VER VÍDEO", look::kTeal, [g] { g->videos.ShowRewADS_TIPS(); }, u"AHORA NO");
    {
        Popup p = messagePopup(b, "NewDay", u"¡NUEVO DÍA!", u"Ya llegan las letras de hoy. ¡Mucha suerte!");
        // Closes through the day change controller, which shares this popup through its NewDay
        // field.
        closeButton(p.box, "NewDayClose", -230, [g] { g->dayChange.HideNewDay(); });
        b.dayChange.NewDay = p.show;
    }
    b.dialogs.ExitGamePopup = twoButtonPopup(
        b, "ExitGamePopup", u"¿SALIR?", u"¿Quieres salir de Hexaletra? Tu progreso queda guardado.", u"SALIR",
        look::kAccent, [g] { g->ExitGameNow(); }, u"CANCELAR");
    // Finds the confirm button by the name twoButtonPopup builds from the popup's name and
    // "Confirm".
    b.exitConfirm = b.root->find("ExitGamePopupConfirm");
    {
        // The text is raised to y 170 and cut to 100 high so that the word fits under it.
        Popup p = messagePopup(b, "NewWord", u"PALABRA DESCUBIERTA", u"Una palabra de hoy:", 170, 100);
        b.videos.newWordTxt = label(p.box, "newWordTxt", u"", 0, 20, 780, 140, 80, look::kAccent, true);
        // Lower than the usual -230, because buildMeaning puts its button at -115 in this box:
        // that one reaches down to -160 and this one starts at -205.
        closeButton(p.box, "NewWordClose", -255, [g] { g->videos.HideNewWord(); });
        b.videos.NewWord = p.show;
    }
    // Adds a button to the NewWord box and copies the newWordTxt pointer, so the block above has
    // to run first. The word is read from the label at the press, not now.
    buildMeaning(b);
    buildDaySummary(b);
    {
        Popup p = messagePopup(b, "NewWordTIPS", u"TU PISTA", u"Esta palabra aún no la tienes:", 170, 100);
        b.tips.nwTips_TXT = label(p.box, "nwTips_TXT", u"", 0, 20, 780, 140, 80, look::kAccent, true);
        closeButton(p.box, "NewWordTIPSClose", -230, [g] { g->tips.HideNewWordTIPS(); });
        b.tips.NewWordTIPS = p.show;
    }
    {
        // The tip buttons left, and under them the hints already revealed today.
        Popup p = messagePopup(b, "Tips", u"PISTAS", u"Elige una de tus pistas de hoy.", 320, 100, 1000);
        b.tips.Owl01 = button(p.box, "Owl01", u"PISTA 1", -260, 170, 230, 130, look::kTeal, look::kWhite,
                              [g] { g->tips.OWL01_TIP(); });
        b.tips.Owl02 = button(p.box, "Owl02", u"PISTA 2", 0, 170, 230, 130, look::kTeal, look::kWhite,
                              [g] { g->tips.OWL02_TIP(); });
        b.tips.Owl03 = button(p.box, "Owl03", u"PISTA 3", 260, 170, 230, 130, look::kTeal, look::kWhite,
                              [g] { g->tips.OWL03_TIP(); });
        // Hints are 115 apart: y 20, -95 and -210, the third ending at -260. A fourth would reach
        // -375 and run into the close button, whose top is at -340.
        for (std::size_t i = 0; i < b.tips.tipHints.size(); ++i) {
            TextLabel* hint = label(p.box, "TipsHint" + std::to_string(i + 1), u"", 0, 20.0f - 115.0f * static_cast<float>(i),
                                    780, 100, 66, look::kAccent, true);
            // A hint starts hidden and empty, so nothing is shown until a tip fills it.
            hint->owner->setActive(false);
            b.tips.tipHints[i] = hint;
        }
        closeButton(p.box, "TipsClose", -390, [g] { g->tips.HideTIPS(); });
        b.tips.Tips = p.show;
    }
}

}  // namespace hexaletra::scene
