/*
 * Attaches behaviour components to objects that the scene builder has already made, and hands them
 * the objects, game and save data they work with. Null tabs, switches and letter tiles are
 * skipped, and so is the backdrop when it or the templates holder is null. The settings switches
 * are also hooked to their toggles, so a flip reaches the matching handler later on.
 */
#include "app/ScreensWiring.h"

#include "app/Look.h"
#include "engine/SceneObject.h"
#include "game/Game.h"
#include "views/CreativeButtons.h"
#include "views/GridBackground.h"
#include "game/KeyboardPlay.h"
#include "views/LoadingDots.h"
#include "views/SwitchToggle.h"
#include "views/SwitchToggle_Options.h"

namespace hexaletra::wiring {

void tabs(const std::array<SceneObject*, 4>& tabs, Game* game)
{
    for (SceneObject* tab : tabs) {
        if (!tab) continue;
        auto* sw = tab->addComponent<SwitchToggle>();
        // The children are looked up through the tab's own name, so renaming a tab means renaming
        // its three children with it.
        sw->uiHandleRectTransform = tab->find(tab->name + " Handle");
        sw->uiButtonRectTransform = tab->find(tab->name + " Icon");
        sw->uiButtonImage = tab->find(tab->name + " Highlight");
        sw->game = game;
    }
}

void settingsSwitches(SceneObject* sound, SceneObject* haptik, SceneObject* dark, GamePreferencesManager* saveData)
{
    struct Binding {
        SceneObject* control;
        const char16_t* checker;
        void (SwitchToggle_Options::*flipped)();
    };
    const Binding bindings[] = {
        {sound, u"Sound", &SwitchToggle_Options::soundON_OFF},
        {haptik, u"Haptik", &SwitchToggle_Options::haptikON_OFF},
        {dark, u"Dark", &SwitchToggle_Options::darkON_OFF},
    };
    for (const Binding& b : bindings) {
        // A switch needs both its Toggle and a child: the handle is child(0), and the listener
        // below hangs on the Toggle.
        if (!b.control || !b.control->toggle() || b.control->childCount() == 0) continue;
        auto* sw = b.control->addComponent<SwitchToggle_Options>();
        sw->uiHandleRectTransform = b.control->child(0);
        sw->backgroundActiveColor = kSwitchTrackOff;
        sw->handleActiveColor = kSwitchHandleOff;
        sw->saveData = saveData;
        sw->Checker = b.checker;
        // Copied out of the table because the listener outlives `bindings`, which ends with this
        // function.
        const auto flipped = b.flipped;
        b.control->toggle()->addListener([sw, flipped](bool) { (sw->*flipped)(); });
    }
}

void decorations(const Decorations& d)
{
    if (d.systems) {
        auto* dots = d.systems->addChild("LoadingDots")->addComponent<LoadingDots>();
        dots->dots = d.loadingDots;
        // Sizes of world objects are written in canvas units and divided by worldUnit: at 100
        // canvas units per world unit, 22 becomes 0.22.
        dots->bounceHeight = 22.0f / d.worldUnit;  // about a dot's height and a half
        dots->game = d.game;

        auto* keys = d.systems->addChild("KeyboardPlay")->addComponent<KeyboardPlay>();
        keys->game = d.game;
        keys->tiles = d.letterTiles;
    }

    // A faint honeycomb behind the screens: one hexagon per tile, in whole tiles.
    if (d.templates && d.backdrop) {
        SceneObject* tile = d.templates->addChild("BackdropTile");
        tile->world = true;
        tile->rect.sizeDelta = {96.0f / d.worldUnit, 110.0f / d.worldUnit};
        Image& bounds = tile->addImage();  // the tile's clear bounds set the spacing
        bounds.color = Color::bytes(0, 0, 0, 0);
        bounds.raycastTarget = false;
        SceneObject* hex = tile->addChild("BackdropHex");
        hex->world = true;
        // In canvas units this is 12 narrower and 13 shorter than the tile, which leaves clear
        // lines between neighbouring cells.
        hex->rect.sizeDelta = {84.0f / d.worldUnit, 97.0f / d.worldUnit};
        Image& cell = hex->addImage();
        cell.shape = Shape::Hexagon;
        cell.color = look::kPageCell;
        cell.raycastTarget = false;
        // Its copies under the page follow the palette with the page; so does the template.
        if (d.palette) d.palette->themedImages.push_back({hex, look::kPageCell, look::kPageCellDark});
        // The template already has its bounds and its hexagon when the background component
        // receives it.
        d.backdrop->addComponent<GridBackground>()->tile = tile;
    }

    // The tiles are hexagons: presses on their transparent corners reach the neighbour.
    for (SceneObject* t : d.letterTiles)
        if (t) t->addComponent<CreativeButtons>();
}

}  // namespace hexaletra::wiring
