// Keyboard play: letters press the tile that shows them, keys run the controls.

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "game/Game.h"
#include "platform/Text.h"
#include "game/KeyboardPlay.h"
#include "views/ShowPopUP.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

// A cut-down play screen with seven letter tiles, three controls, a cover and two popups, wired to
// a real Game and KeyboardPlay. Tests send text or keys through the engine and then read what the
// tiles and controls recorded. The raw pointers refer to objects of the loaded scene and are
// filled in by its builder.
struct KeyboardFixture : ::testing::Test {
    test::TestServices s;
    HeadlessDriver driver{s.services, 0.05f};
    Game* game = nullptr;
    std::u16string pressed;  // the letters of the tiles pressed, in order
    int checks = 0, shuffles = 0;
    SceneObject* cover = nullptr;
    SceneObject* exitPopup = nullptr;
    SceneObject* infoPopup = nullptr;

    void SetUp() override
    {
        driver.engine().registerScene("Keys", [this](Engine&, SceneObject& root) {
            // A controller on a hidden object: its frame step needs the whole scene.
            SceneObject* controller = root.addChild("Game");
            controller->setActive(false);
            game = controller->addComponent<Game>();
            SceneObject* play = root.addChild("PLAY");
            game->screens.views.PLAY_GO = play;
            game->pad.views.theWord = &play->addChild("Word")->addLabel();
            auto* keys = play->addComponent<KeyboardPlay>();
            keys->game = game;
            for (const char16_t* letter : {u"Ñ", u"C", u"A", u"O", u"N", u"E", u"S"}) {
                // The tiles are given no position and so share one spot; the expected letters
                // therefore hold only if a key reaches the tile picked by its label.
                SceneObject* tile = play->addChild("Tile");
                tile->addImage().shape = Shape::Hexagon;
                tile->addChild("Letter")->addLabel().text = letter;
                const std::u16string l = letter;
                // A tile only records its letter and does not add it to the word line, so in these
                // tests the line changes through Backspace alone. The recording hangs on onDown,
                // while the controls below act on onClick.
                tile->addClickable().onDown = [this, l] { pressed += l; };
                keys->tiles.push_back(tile);
            }
            // The play screen's controls, as the scene wires them; the keys press them.
            auto control = [play](const char* name, std::function<void()> action) {
                SceneObject* c = play->addChild(name);
                c->rect.anchoredPosition = {0.0f, -600.0f};  // below the tiles
                c->addClickable().onClick = std::move(action);
                return c;
            };
            game->pad.views.delPopup = control("delPopup", [this] { game->pad.RemoveLetter(); });
            game->pad.views.okPopup = control("okPopup", [this] { ++checks; });
            game->pad.views.shufflePopup = control("shufflePopup", [this] { ++shuffles; });
            cover = root.addChild("Cover");
            cover->setActive(false);
            game->cover.views.fadeScreenGO = cover;
            exitPopup = addPopup(root, "Exit", game->dialogs.views.ExitGamePopup);
            infoPopup = addPopup(root, "Info", game->dialogs.views.GameInfo);
        });
        driver.load("Keys");
        // Screen 2 is the play screen, the one on which keys act; the tests for blocked keys use 1
        // and 3 as the others.
        game->screens.activeSCR = 2;
    }

    // The field is a reference to the pointer, so the popup made here is also entered into the
    // game's own dialog views, where the game looks for it. It starts hidden, because an open
    // popup blocks the keys.
    static SceneObject* addPopup(SceneObject& root, const std::string& name, ShowPopUP*& field)
    {
        SceneObject* popup = root.addChild(name);
        popup->setActive(false);
        field = popup->addComponent<ShowPopUP>();
        field->background = popup->addChild(name + " backdrop");
        field->background->addGroup();
        field->box = popup->addChild(name + " box");
        return popup;
    }

    void type(const std::u16string& text)
    {
        // Letters arrive as text events and Backspace, Enter, Space and Escape as key events. A
        // typed " " therefore presses no tile, while Key::Space shuffles. Either event takes
        // effect in the step that follows.
        driver.engine().textInput(text);
        driver.step();
    }
    void key(Key k)
    {
        driver.engine().keyDown(k);
        driver.step();
    }
};

}  // namespace

TEST_F(KeyboardFixture, ATypedLetterPressesTheTileThatShowsIt)
{
    struct Case {
        std::u16string typed;
        std::u16string tile;  // empty: no tile
    };
    // Case and the acute accent are ignored, so "á" finds A, but Ñ and N are different letters
    // with a tile each. The rows without a tile include "ü", as no tile here shows a U.
    const std::vector<Case> cases{
        {u"a", u"A"}, {u"A", u"A"}, {u"á", u"A"}, {u"Á", u"A"}, {u"ó", u"O"}, {u"é", u"E"},
        {u"ñ", u"Ñ"}, {u"Ñ", u"Ñ"}, {u"n", u"N"}, {u"x", u""},  {u"ü", u""},  {u"7", u""},
        {u" ", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.typed));
        pressed.clear();
        type(c.typed);
        EXPECT_EQ(pressed, c.tile);
    }
    pressed.clear();
    // All seven characters must press their tiles in order within one step, with "ñ" and "n" each
    // going to their own tile.
    type(u"cañones");  // several characters in one text event
    EXPECT_EQ(pressed, u"CAÑONES");
}

TEST_F(KeyboardFixture, KeysPlayOnlyOnAnUncoveredPlayScreen)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> blocked{
        {"home screen", [this] { game->screens.activeSCR = 1; }},
        {"words screen", [this] { game->screens.activeSCR = 3; }},
        {"play screen hidden", [this] { game->screens.views.PLAY_GO->setActive(false); }},
        {"start-up cover", [this] { cover->setActive(true); }},
        {"a popup open", [this] { infoPopup->setActive(true); }},
        {"the exit question open", [this] { exitPopup->setActive(true); }},
    };
    for (const Case& c : blocked) {
        SCOPED_TRACE(c.what);
        // Every condition is put back before each case, so that only the one being arranged can
        // block the keys. Without this the cover raised in the fourth case would still be up in
        // the fifth and hide a failure there.
        game->screens.activeSCR = 2;
        game->screens.views.PLAY_GO->setActive(true);
        cover->setActive(false);
        infoPopup->setActive(false);
        exitPopup->setActive(false);
        c.arrange();
        pressed.clear();
        // Gives Backspace something to remove: with an empty line the check that the text stays
        // the same would prove nothing.
        game->pad.views.theWord->text = u"CAS";
        game->pad.countLet = 3;
        type(u"a");
        key(Key::Backspace);
        EXPECT_EQ(pressed, u"");
        EXPECT_EQ(game->pad.views.theWord->text, u"CAS");
    }
}

TEST_F(KeyboardFixture, BackspaceEnterAndSpacePressTheirControls)
{
    game->pad.views.theWord->text = u"CAS";
    // The count has to match the length of the text, since RemoveLetter changes both: "CAS" with 3
    // becomes "CA" with 2.
    game->pad.countLet = 3;
    key(Key::Backspace);
    EXPECT_EQ(game->pad.views.theWord->text, u"CA");
    EXPECT_EQ(game->pad.countLet, 2);
    key(Key::Enter);
    EXPECT_EQ(checks, 1);
    key(Key::Space);
    EXPECT_EQ(shuffles, 1);
}

TEST_F(KeyboardFixture, EscapeAsksToLeaveAndAskedAgainCloses)
{
    key(Key::Escape);
    EXPECT_TRUE(exitPopup->activeSelf());
    // The popup gets 0.6 s to open before Escape is pressed again, and 0.3 s to close before it is
    // checked, so neither change has to be finished within one frame.
    driver.run(0.6f);
    key(Key::Escape);
    driver.run(0.3f);
    EXPECT_FALSE(exitPopup->activeSelf());

    infoPopup->setActive(true);  // another dialog is up: Escape leaves it be
    // The exit question is closed at this point, so the check below shows that Escape does not
    // open it on top of another dialog.
    key(Key::Escape);
    EXPECT_FALSE(exitPopup->activeSelf());
}
