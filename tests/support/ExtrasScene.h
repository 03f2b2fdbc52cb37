#pragma once
// A headless game scene with what hints, rewarded videos, sharing and the cross
// promotion touch: the controller, the puzzle, the progress store, today's list, the
// popups and icons, the promotion icon and a share button, wired as the game wires them.

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/StartupWiring.h"
#include "engine/HeadlessDriver.h"
#include "extras/ShareButton.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "views/PopulateGrid.h"
#include "views/ShowPopUP.h"
#include "startup/DayLoader.h"
#include "support/Doubles.h"
#include "support/PuzzleScene.h"

namespace hexaletra::test {

struct ExtrasScene : ::testing::Test {
    TestServices s;
    HeadlessDriver driver{s.services, 0.05f};
    PuzzleScene puzzle;
    DayLoader* dayLoader = nullptr;
    GamePreferencesManager* savegame = nullptr;
    ParseWords* parse = nullptr;
    Game* game = nullptr;
    PopulateGrid* list = nullptr;
    ShareButton* share = nullptr;

    void SetUp() override
    {
        driver.engine().registerScene("Game", [this](Engine&, SceneObject& root) { build(root); });
        driver.load("Game");
    }

    static TextLabel* label(SceneObject& parent, const std::string& name)
    {
        return &parent.addChild(name)->addLabel();
    }
    // A popup panel: its object (closed, so hidden), a sliding box and a backdrop.
    ShowPopUP* popup(SceneObject& root, const std::string& name)
    {
        SceneObject* o = root.addChild(name);
        auto* p = o->addComponent<ShowPopUP>();
        p->background = o->addChild(name + "Back");
        p->background->addGroup();
        p->box = o->addChild(name + "Box");
        o->setActive(false);
        return p;
    }
    SceneObject* icon(SceneObject& parent, const std::string& name)
    {
        SceneObject* o = parent.addChild(name);
        o->addImage();
        return o;
    }

    void build(SceneObject& root)
    {
        puzzle = PuzzleScene::build(root);
        dayLoader = puzzle.dayLoader;
        savegame = puzzle.savegame;
        parse = puzzle.parse;

        SceneObject* manager = root.addChild("GameManager");
        game = manager->addComponent<Game>();
        savegame->loadedDay = dayLoader;
        wiring::reportTo(*savegame, *game);
        game->parseWords = parse;
        game->savegame = savegame;
        game->dayLoader = dayLoader;

        // Today's list: rows copied from a template whose first child carries the word.
        SceneObject* words = root.addChild("WordsList");
        SceneObject* row = words->addChild("RowTemplate");
        row->addChild("RowText")->addLabel();
        row->setActive(false);
        list = words->addComponent<PopulateGrid>();
        list->rowTemplate = row;
        list->slideArea = words;
        list->parseWords = parse;
        game->setWords = list;

        // Rank line, counters and bar.
        game->score.views.levels = label(root, "levels");
        game->score.views.theTotalWords = label(root, "theTotalWords");
        game->score.views.theScore = label(root, "theScore");
        game->score.views.theHighScore = label(root, "theHighScore");
        game->score.views.slider = &root.addChild("slider")->addProgress();

        // Icons and popups of hints and videos.
        game->tips.views.TipsIcon = icon(root, "TipsIcon");
        game->videos.views.rewardedAdsIcon = icon(root, "rewardedAdsIcon");
        game->videos.views.rewardedAdsIconTips = icon(root, "rewardedAdsIconTips");
        game->tips.views.Tips = popup(root, "Tips");
        game->tips.views.Owl01 = icon(*game->tips.views.Tips->box, "Owl01");
        game->tips.views.Owl02 = icon(*game->tips.views.Tips->box, "Owl02");
        game->tips.views.Owl03 = icon(*game->tips.views.Tips->box, "Owl03");
        game->tips.views.NewWordTIPS = popup(root, "NewWordTIPS");
        game->tips.views.nwTips_TXT = label(*game->tips.views.NewWordTIPS->box, "nwTips_TXT");
        game->videos.views.RewardedADS = popup(root, "RewardedADS");
        game->videos.views.RewardedADS_TIPS = popup(root, "RewardedADS_TIPS");
        game->videos.views.NewWord = popup(root, "NewWord");
        game->videos.views.newWordTxt = label(*game->videos.views.NewWord->box, "newWordTxt");
        game->dialogs.views.Congrats = popup(root, "Congrats");
        game->dialogs.views.ExitGamePopup = popup(root, "ExitGamePopup");

        // The promotion icon and the picture inside it.
        game->promo.views.CrossPromo = root.addChild("CrossPromo");
        game->promo.views.CrossPromo->setActive(false);
        game->promo.views.textureImage = icon(*game->promo.views.CrossPromo, "textureImage");

        // The share button and its share screen.
        SceneObject* screen = root.addChild("ShareScreen");
        screen->setActive(false);
        share = root.addChild("ShareButton")->addComponent<ShareButton>();
        share->shareScreen = screen;
        share->scoreText = label(*screen, "scoreText");
        share->savegame = savegame;
        share->game = game;
    }

    // A day as the loading sequence leaves it: the record's texts, flags for every
    // entry of the list (`found` lists the found indexes), the puzzle built and the
    // controller's counters taken from it.
    void startDay(const std::u16string& mainWord, const std::u16string& diccio, std::vector<int> found = {})
    {
        DayData day;
        day.YEAR = u"1605";
        day.HISTORY = u"Historia";
        day.MAINLETTER = mainWord.substr(0, 1);
        day.MAINWORD = mainWord;
        day.DICCIO = diccio;
        puzzle.copyDay(day);
        const auto entries = static_cast<std::size_t>(std::count(diccio.begin(), diccio.end(), u',') + 2);
        std::vector<int32_t> flags(entries, 0);
        for (int i : found) flags[static_cast<std::size_t>(i)] = 1;
        puzzle.setFlags(std::move(flags));
        savegame->progressLoaded = true;  // as the progress load leaves it
        parse->initData();
        game->pad.diccionario = &parse->words();
        list->Populate();
        game->score.aciertos = parse->aciertos;
        game->score.numWords = parse->totalWords();
        game->score.nivel = static_cast<float>(parse->totalWords() / 10);
        parse->checkTotalDiscovered();
    }

    const std::vector<int32_t>& flags() const { return *parse->acertadas(); }
    // Whether a popup is open: shown, with its box at rest and not sliding away.
    static bool isOpen(const ShowPopUP* p) { return p->object()->activeSelf(); }
    // The text of row i of today's list.
    std::u16string row(std::size_t i) const
    {
        SceneObject* text = i < list->wordsBoxes.size() ? list->wordsBoxes[i]->child(0) : nullptr;
        return text && text->label() ? text->label()->text : u"(no row)";
    }
    bool saved(const std::string& key) const
    {
        return std::find(s.save.writes.begin(), s.save.writes.end(), key) != s.save.writes.end();
    }
    template <class T>
    T savedValue(const std::string& key) const
    {
        auto it = s.save.values.find(key);
        return it == s.save.values.end() ? T{} : std::get<T>(it->second);
    }
};

// A seed under which the draws of `Random::range` over the given ranges give the given values.
inline std::uint32_t seedFor(const std::vector<std::pair<int, int>>& draws)
{
    for (std::uint32_t seed = 0; seed < 1000000; ++seed) {
        Random r(seed);
        bool ok = true;
        for (auto [range, want] : draws)
            if (r.range(0, range) != want) {
                ok = false;
                break;
            }
        if (ok) return seed;
    }
    ADD_FAILURE() << "no seed gives those draws";
    return 0;
}

}  // namespace hexaletra::test
