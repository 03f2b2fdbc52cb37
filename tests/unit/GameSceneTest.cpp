// The game scene played headless: started through the real loading sequence on a day
// record, played through tile presses and the OK control.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "engine/HeadlessDriver.h"
#include "startup/Config.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "progress/GamePreferencesManager.h"
#include "views/HighContrast.h"
#include "views/ShowPopUP.h"
#include "overlays/HouseAdverts.h"
#include "services/SqliteSaveFile.h"
#include "startup/TimeNextDay.h"
#include "support/BundledContent.h"
#include "support/Doubles.h"
#include "support/PinnedIcuCalendar.h"
#include "support/TempFolder.h"
#include "sync/LocalDocuments.h"
#include "sync/SyncAccount.h"

using namespace hexaletra;

namespace {

// A day of ten words on the letters of CANTERO, centre letter T. CONCENTRA uses all seven
// letters (a super word); ENCANTO uses six; TACÓN is listed with its accent.
const std::vector<std::u16string> kDayWords = {u"CANTERO", u"CONCENTRA", u"NOTA", u"TREN",    u"TACON",
                                               u"CANTO",   u"RECTA",     u"TORO", u"ENCANTO", u"CONTAR"};
constexpr int kDayPoints = 47 + 29 + 4 + 4 + 5 + 5 + 5 + 4 + 7 + 6;

// Builds a day document for the DAYS table. The main word stands apart from the list in DICCIO, so
// a caller leaves it out of the others; the game puts it at index 0 and the others follow in
// order. The identity, history and yesterday fields are the same whatever key the record is stored
// under. Yesterday's full list is ALUMNOS, SALUD, SOLAR, LUNA, which takes four found-flags.
nlohmann::json dayRecord(const std::string& mainWord, const std::string& centre, const std::string& others)
{
    return {{"DAY_ID", "15-03"},
            {"YEAR", "1978"},
            {"HISTORY", "Un día como hoy se escribió esta prueba."},
            {"MAINLETTER", centre},
            {"MAINWORD", mainWord},
            {"DICCIO", others},
            {"YESTERDAY", "SALUD,SOLAR,LUNA"},
            {"YESTERDAYMAIN", "ALUMNOS"},
            {"YLETTER", "L"}};
}

// SetUp uses these names both as the keys of the scene's sounds and as the clips' own names, so
// that the clip strings recorded by the audio double can be compared directly with them. A test
// that expects a sound outside this list would have no clip to hear.
const char* const kClipNames[] = {"TouchLetter", "ClickButtons", "ShuffleBtn", "RemoveBtn", "OkBtn",
                                  "WinFeedback", "WinExtra",     "Remove",     "Popup"};

// Holds what outlives a single run of the game: the service doubles, the save file and the scene
// options. A test prepares these first and then calls start(), which may be called again to act as
// a restart on the same progress. Members are destroyed in reverse order, so the engine goes
// before the save file, the file before its folder, and the doubles last.
struct GameSceneFixture : ::testing::Test {
    test::TestServices s;
    // The real save file, in a folder of its own.
    std::unique_ptr<test::TempFolder> folder;
    // Declared after the folder so that it is destroyed first and the database is closed before
    // its folder goes. The services hold only a raw pointer to it, which has to be set again
    // whenever this object is replaced.
    std::unique_ptr<SqliteSaveFile> save;
    // Read when start() registers the scene, so a test changes it before that call. It keeps its
    // value through several starts in one test.
    SceneOptions options;
    // Null until start() or a test's own set-up creates it. The helpers below that look into the
    // scene dereference it without a check, so they are for use after that point.
    std::unique_ptr<HeadlessDriver> driver;

    void SetUp() override
    {
        // Comes first because it creates the save file and points the services at it; the rest of
        // the set-up only fills the doubles.
        freshProgress();
        for (const char* name : kClipNames) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            options.sounds[name] = clip;
        }
        // The date the player sees and the key of the day's content differ in the year: saved
        // progress is dated with the calendar's own year, while the record is looked up under the
        // cycle key. A test that moves the calendar to another day has to store a record under
        // that day's cycle key as well.
        s.calendar.set(2024, 3, 15, 12, 0, 0);  // cycle key 20230315
        // Answers the start-up connection check, so that the real loading sequence can go on to
        // the day's record.
        s.http.pages[Config::checkInternetURL()] = HttpResult{true, "", 200, "ok"};
        s.db.put("CONFIG", "DATA",
                 {{"ADSTIME", 185}, {"ADSTIMEWEEKEND", 185}, {"ICONS", ""}, {"LANG", ""}, {"URL_AND", ""},
                  {"URL_IOS", ""}});
        // The list in the order of kDayWords, which the tests rely on for flag and row indices:
        // CANTERO is 0 from the main word, then CONCENTRA 1, NOTA 2, TREN 3, TACÓN 4, up to CONTAR
        // 9. TACÓN has its accent here and none in kDayWords, because the tiles can only type the
        // folded form.
        s.db.put("DAYS", "20230315",
                 dayRecord("CANTERO", "T", "CONCENTRA,NOTA,TREN,TACÓN,CANTO,RECTA,TORO,ENCANTO,CONTAR"));
    }
    void TearDown() override
    {
        // The scene reaches the save file through the services, so the engine has to be gone
        // before the file is closed.
        driver.reset();
        save.reset();
    }

    // Builds the scene in a fresh engine and runs it until the start-up cover has gone.
    void start()
    {
        // Assigning a new driver would build the second engine while the first still lived.
        // Resetting first makes sure that the old scene is gone before a new one starts on the
        // same services and save file.
        driver.reset();
        // Time moves in fixed frames of 0.05 seconds, so run(0.3f) is about six frames and step()
        // is one. Timing checks in the tests leave at least a frame or so of room around the
        // moment they test.
        driver = std::make_unique<HeadlessDriver>(s.services, 0.05f);
        registerGameScene(driver->engine(), options);
        driver->load(kGameSceneName);
        // Waits up to 20 simulated seconds for the cover to go, since presses reach the screens
        // only after that. An ASSERT in a helper returns from the helper alone: after a failed
        // start the test body goes on, with the failure already recorded.
        ASSERT_TRUE(driver->runUntil([this] { return !find("fadeScreen")->activeSelf(); }, 20.0f))
            << "the game did not start";
    }
    // A device on which the game never ran.
    void freshProgress()
    {
        // The order matters: the engine lets go of the save file, the file is closed, and only
        // then is its folder replaced. Since this also drops the engine, a test has to call
        // start() before it looks into the scene again.
        driver.reset();
        save.reset();
        folder = std::make_unique<test::TempFolder>();
        save = std::make_unique<SqliteSaveFile>(folder->str(), &s.log);
        // The old save object is destroyed above, so the services have to be pointed at the new
        // one before the next start.
        s.services.save = save.get();
    }
    // The palette an earlier run left: true the light one, false the dark one.
    void savedTheme(bool light) { save->saveBool("dark", light); }
    // The day and its found-flags as an earlier start of the same date left them.
    void savedToday(const IntArray& flags)
    {
        // Uses the calendar's real date, not the cycle key, and matches the date SetUp pins. With
        // any other date the game would take the flags for those of an earlier day. No score is
        // stored with them, so words marked here count as found but bring no points.
        save->saveString("newDay", u"20240315");
        // One flag a word in list order, main word first: {0, 0, 1} means that NOTA is found. The
        // array may be shorter than the list.
        save->saveIntArray("aciertos", flags);
    }

    // The scene's one live controller; a scene without one fails the test.
    Game* game() const
    {
        // Throws where a null return would crash, since tests chain straight on from the result.
        // ASSERT macros need a void function, and an exception makes the test fail with this
        // message. Ask for the controller again after each start or reload, because the earlier
        // pointer belongs to a scene that is gone.
        Game* live = driver->engine().liveComponent<Game>();
        if (!live) throw std::runtime_error("the scene has no live game controller");
        return live;
    }
    SceneObject* find(std::string_view name) const
    {
        // Looks an object up by name whether or not it is shown. A missing name records a failure
        // and gives null, so a test that expects an object to be absent asks the driver directly.
        SceneObject* obj = driver->find(name);
        EXPECT_NE(obj, nullptr) << name;
        return obj;
    }
    std::u16string text(std::string_view name) const
    {
        // Reads the label on the object itself, not on its children. The placeholder matches no
        // expected text, so an object without a label makes a comparison fail instead of crashing.
        SceneObject* obj = find(name);
        return obj && obj->label() ? obj->label()->text : u"(no label)";
    }
    bool activeSelf(std::string_view name) const
    {
        // The object's own switch only: true even when the screen or popup around it is hidden.
        // Use shown() to ask whether the player could see it.
        SceneObject* obj = find(name);
        return obj && obj->activeSelf();
    }
    bool shown(std::string_view name) const
    {
        // True only when the object and all its parents are active. The countdown's label, for
        // example, can be active itself while the words screen that holds it is hidden.
        SceneObject* obj = find(name);
        return obj && obj->activeInHierarchy();
    }

    // Goes to the play screen through its tab, as a player does. The run lets the change of
    // screens finish before tiles are pressed.
    void showPlay()
    {
        driver->press(find("Button Play"));
        driver->run(0.3f);
        ASSERT_TRUE(shown("PLAY"));
    }
    // Finds a tile by the letter it shows now, because a tile's name says where it sits and not
    // which letter it has. The letter is the label of the tile's first child. The test days have
    // seven different letters, so the first match is the only one.
    SceneObject* tileShowing(char16_t letter) const
    {
        for (const char* name : {"TileCenter", "Tile01", "Tile02", "Tile03", "Tile04", "Tile05", "Tile06"}) {
            SceneObject* tile = find(name);
            SceneObject* shows = tile ? tile->child(0) : nullptr;
            if (shows && shows->label() && shows->label()->text == std::u16string(1, letter)) return tile;
        }
        return nullptr;
    }
    void type(const std::u16string& word)
    {
        // A repeated letter presses the same tile again: CONCENTRA presses C three times and N
        // twice. The presses act at once, without a frame between them.
        for (char16_t c : word) {
            SceneObject* tile = tileShowing(c);
            // Stops at a letter that no tile shows. Only this helper ends there, so enter() would
            // still press OK on the letters typed so far.
            ASSERT_NE(tile, nullptr) << "no tile shows " << toUtf8(std::u16string(1, c));
            driver->press(tile);
        }
    }
    void check() { driver->press(find("okPopup")); }
    void enter(const std::u16string& word)
    {
        // The verdict, the message and the saved score can be read as soon as this returns; only
        // fades and timed changes need frames. An empty word presses OK alone, which is how the
        // empty-line verdict is reached.
        type(word);
        check();
    }
    // The text of row i of a word list's content.
    std::u16string row(std::string_view list, std::size_t i) const
    {
        // A row is a child of the list's content, and its text is the label of the row's own first
        // child. Rows follow the order of the words, and the placeholder for a missing row differs
        // from the "---" that the game shows for an unfound word.
        SceneObject* content = find(list);
        SceneObject* r = content ? content->child(i) : nullptr;
        SceneObject* t = r ? r->child(0) : nullptr;
        return t && t->label() ? t->label()->text : u"(no row)";
    }
    // Looks only at the latest clip played, so it is read straight after the action it belongs to.
    // Before any sound it gives an empty string.
    std::string lastSound() const { return s.audio.plays.empty() ? "" : s.audio.plays.back().clip; }
    // Every popup of the scene.
    std::vector<ShowPopUP*> allPopups() const
    {
        std::vector<ShowPopUP*> popups;
        // Visits closed popups too, since it does not look at whether an object is active. It is a
        // std::function because a lambda has no name of its own to call itself by.
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            if (auto* p = o.getComponent<ShowPopUP>()) popups.push_back(p);
            for (const auto& c : o.children()) walk(*c);
        };
        walk(driver->engine().root());
        return popups;
    }
    // The colour of the message panel that a check shows, which tells the kinds of verdict apart.
    Color panelColour() const { return find("voidGO")->image()->color; }
};

}  // namespace

TEST_F(GameSceneFixture, EveryOutcomeOfTheCheckHasItsMessageColourSoundAndPattern)
{
    // One check and all that the player should notice from it. Points are compared as a gain, so a
    // word entered beforehand does not count towards them.
    struct Case {
        const char* what;
        std::u16string before;  // found first
        std::u16string typed;
        std::u16string message;
        Color colour;
        std::string sound;
        std::vector<std::string> haptics;
        int points;
    };
    const Color white = Color::bytes(255, 255, 255, 255);
    const Color teal = Color::bytes(109, 219, 208, 255);
    // A plain word scores its number of letters: 4 for NOTA, 7 for ENCANTO, which has seven
    // letters but uses only six of the tiles and so is no super word. CANTERO and CONCENTRA score
    // 47 and 29, well above their lengths. The rejected words each break one rule: CA is too
    // short, CANON lacks the T, and TANO passes both of those tests but is not on the list.
    const Case cases[] = {
        {"a repeat", u"NOTA", u"NOTA", u"- YA LA TIENES - ", white, "OkBtn", {"warning"}, 0},
        {"the main word", u"", u"CANTERO", u"¡PALABRA DEL DÍA!", teal, "WinExtra", {}, 47},
        {"a super word", u"", u"CONCENTRA", u"¡SÚPER PALABRA!", teal, "WinExtra", {}, 29},
        {"a word", u"", u"NOTA", u"¡MUY BIEN!", Color::bytes(146, 193, 188, 255), "WinFeedback", {}, 4},
        {"six of the seven letters", u"", u"ENCANTO", u"¡MUY BIEN!", Color::bytes(146, 193, 188, 255),
         "WinFeedback", {}, 7},
        {"a word typed without its accent", u"", u"TACON", u"¡MUY BIEN!", Color::bytes(146, 193, 188, 255),
         "WinFeedback", {}, 5},
        {"nothing", u"", u"", u"- ESCRIBE UNA PALABRA - ", white, "OkBtn", {"failure"}, 0},
        {"two letters", u"", u"CA", u"- DEMASIADO CORTA -", Color::bytes(255, 136, 158, 255), "OkBtn", {"failure"}, 0},
        {"no centre letter", u"", u"CANON", u"- DEBE CONTENER LA LETRA CENTRAL -", Color::bytes(255, 136, 158, 255),
         "OkBtn", {"failure"}, 0},
        {"not on the list", u"", u"TANO", u"- NO ESTÁ EN LA LISTA -", Color::bytes(255, 98, 126, 255), "OkBtn",
         {"failure"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with an empty save, so no verdict depends on a word found in an earlier
        // case.
        freshProgress();
        start();
        showPlay();
        if (!c.before.empty()) {
            enter(c.before);
            // Long enough for the first word's message and points to go, so what is read
            // afterwards comes from the second check.
            driver->run(1.5f);
        }
        // Taken after the word found first. In the repeat case NOTA has already brought its 4
        // points, and the second NOTA has to bring 0.
        const int scoreBefore = game()->savegame->progress.todayScore;
        const int totalBefore = game()->savegame->progress.totalScore;
        // Drops patterns played so far, so that the comparison below covers this check alone.
        // Successful checks are expected to leave the record empty.
        s.haptics.played.clear();
        enter(c.typed);
        EXPECT_EQ(text("voidMsg"), c.message);
        EXPECT_EQ(panelColour(), c.colour);
        EXPECT_EQ(lastSound(), c.sound);
        EXPECT_EQ(s.haptics.played, c.haptics);
        EXPECT_EQ(game()->savegame->progress.todayScore - scoreBefore, c.points);
        EXPECT_EQ(game()->savegame->progress.totalScore - totalBefore, c.points);
        // The box with the points is compared only for scoring words; the table gives no
        // expectation for its text after a rejected one.
        if (c.points > 0) {
            EXPECT_EQ(text("scorePlus"), u"+" + toU16(c.points));
        }
        // Every check ends with an empty word line.
        EXPECT_EQ(text("theWord"), u"");
        // The letter count is kept apart from the text of the word line, so both have to be reset.
        // A count left over would disagree with the line when the next word is typed.
        EXPECT_EQ(game()->pad.countLet, 0);
        // The panel fades in, stays a second and goes.
        EXPECT_TRUE(shown("voidGO"));
        // One second on, the panel must still be up; at about 1.4 seconds its fade-out must have
        // ended and the panel be hidden.
        driver->run(1.0f);
        EXPECT_TRUE(shown("voidGO"));
        driver->run(0.4f);
        EXPECT_FALSE(shown("voidGO"));
    }
}

TEST_F(GameSceneFixture, TheMainWordPlaysTheEffectAndOtherWordsDoNot)
{
    start();
    showPlay();
    ParticleEffect* effect = find("ps")->particles();
    // A super word shares the WinExtra sound with the main word, which makes it the case most
    // easily mistaken for it. The counter has to stay at 0 here and reach 1 only with CANTERO.
    enter(u"CONCENTRA");
    EXPECT_EQ(effect->playCount, 0);
    enter(u"CANTERO");
    EXPECT_EQ(effect->playCount, 1);
}

TEST_F(GameSceneFixture, FailuresPlayNoPatternWithHapticsOff)
{
    start();
    showPlay();
    // Set on the live settings object, so it applies to the running scene without a restart. Two
    // different failures follow, a word off the list and an empty line, both of which play a
    // pattern when haptics are on.
    game()->savegame->HaptikActive = false;
    enter(u"TANO");
    enter(u"");
    EXPECT_TRUE(s.haptics.played.empty());
}

TEST_F(GameSceneFixture, AWordIsSavedAtItsVerdictWhileItsPointsShowForASecond)
{
    start();
    showPlay();
    enter(u"TREN");
    EXPECT_EQ(game()->savegame->progress.todayScore, 4);
    // TREN is word 3 of the list, and the same index is used for its flag in memory and in the
    // save file.
    EXPECT_EQ((*game()->parseWords->acertadas())[3], 1);
    // In the save file at once: a kill while the points show keeps the word.
    EXPECT_EQ(save->loadInt("todayScore", -1), 4);
    // The default of -1 is a value no score takes, so a key that was not written cannot pass for a
    // saved score.
    EXPECT_EQ(save->loadInt("totalScore", -1), 4);
    EXPECT_EQ(save->loadIntArray("aciertos", {})[3], 1);
    // The points keep their timing: the box shows them for a second, then turns and fades.
    EXPECT_EQ(text("scorePlus"), u"+4");
    // The box is followed across its one second: still opaque at 0.9 seconds, fading at 1.1 and
    // fully gone by 1.4.
    driver->run(0.9f);
    EXPECT_FLOAT_EQ(find("scoreBox")->group()->alpha, 1.0f);
    driver->run(0.2f);
    EXPECT_LT(find("scoreBox")->group()->alpha, 1.0f);
    driver->run(0.3f);
    EXPECT_FLOAT_EQ(find("scoreBox")->group()->alpha, 0.0f);
}

TEST_F(GameSceneFixture, TwoWordsWithinASecondBothCount)
{
    start();
    showPlay();
    enter(u"TREN");
    // The second word arrives while the first one's points still show. Both are four letters long,
    // so 4 + 4 = 8 has to be counted at once, and the later run shows that the end of the first
    // display neither loses nor repeats any points.
    driver->run(0.3f);
    enter(u"TORO");
    EXPECT_EQ(game()->savegame->progress.todayScore, 8);
    EXPECT_EQ(game()->score.aciertos, 2);
    driver->run(1.5f);
    EXPECT_EQ(save->loadInt("todayScore", -1), 8);
}

TEST_F(GameSceneFixture, TodaysListShowsAWordOnceFoundWithItsAccent)
{
    start();
    SceneObject* content = find("WordsContent");
    // The main word has a row too: ten words give ten rows.
    ASSERT_EQ(content->childCount(), kDayWords.size());
    EXPECT_FLOAT_EQ(content->rect.offsetMin().x, 30.0f);
    // Ten words, three to a line of 122 units (44 CSS pixels on a phone): four lines, the
    // last one not full.
    EXPECT_FLOAT_EQ(content->rect.offsetMin().y, -122.0f * 4);
    for (std::size_t i = 0; i < kDayWords.size(); ++i) EXPECT_EQ(row("WordsContent", i), u"---");

    showPlay();
    enter(u"TACON");
    // The word was typed as TACON, so the row can only have taken its accent from the day's list.
    // Its neighbour TREN and the main word must still be hidden, which shows that the right index
    // was opened.
    EXPECT_EQ(row("WordsContent", 4), u"TACÓN");
    EXPECT_EQ(row("WordsContent", 0), u"---");
    EXPECT_EQ(row("WordsContent", 3), u"---");
}

TEST_F(GameSceneFixture, FindingTheLastWordOpensCongratsAndStillScoresIt)
{
    // Nine of ten words are marked as found and no score is stored with them. After NOTA the day's
    // score is therefore 4 and not the sum of the whole list.
    IntArray flags(10, 1);
    flags[2] = 0;  // NOTA is left
    savedToday(flags);
    start();
    showPlay();
    EXPECT_FALSE(shown("Congrats"));
    s.ads.rewardedReady = true;
    enter(u"NOTA");
    EXPECT_TRUE(shown("Congrats"));
    EXPECT_FALSE(shown("rewardedAdsIcon"));
    EXPECT_EQ(text("voidMsg"), u"¡MUY BIEN!");
    EXPECT_EQ(game()->savegame->progress.todayScore, 4);
    EXPECT_EQ(text("levels"), u"GENIO (10/10)");
}

TEST_F(GameSceneFixture, RanksFollowTheShareOfTheListFound)
{
    // One step up the ranks takes a tenth of the list, rounded down. With 90 words a step is 9: 25
    // found give rank 2, and rank 3 at 27 is 2 words away. The top rank needs the whole list, so
    // with 95 words 81 found reach rank 9 and 14 are still missing. With 9 words the step is 0,
    // and the game starts at rank 9.
    struct Case {
        int words;
        int found;
        std::u16string rank;
        int dots;
        std::u16string next;  // the line under the dots
    };
    const std::u16string top = u"¡HAS LLEGADO A LO MÁS ALTO!";
    const Case cases[] = {
        {90, 0, u"NOVATO", 0, u"FALTAN 9 PALABRAS PARA PRINCIPIANTE"},
        {90, 8, u"NOVATO", 0, u"FALTA 1 PALABRA PARA PRINCIPIANTE"},
        {90, 9, u"PRINCIPIANTE", 1, u"FALTAN 9 PALABRAS PARA APRENDIZ"},
        {90, 25, u"APRENDIZ", 2, u"FALTAN 2 PALABRAS PARA PROMEDIO"},
        {90, 80, u"INCREÍBLE", 8, u"FALTA 1 PALABRA PARA ÉPICO"},
        {90, 81, u"ÉPICO", 9, u"FALTAN 9 PALABRAS PARA GENIO"},
        {90, 89, u"ÉPICO", 9, u"FALTA 1 PALABRA PARA GENIO"},
        {90, 90, u"GENIO", 10, top},
        {95, 81, u"ÉPICO", 9, u"FALTAN 14 PALABRAS PARA GENIO"},
        {95, 94, u"ÉPICO", 9, u"FALTA 1 PALABRA PARA GENIO"},
        {95, 95, u"GENIO", 10, top},
        // Fewer than ten words: ÉPICO from the start, then straight to GENIO.
        {9, 0, u"ÉPICO", 9, u"FALTAN 9 PALABRAS PARA GENIO"},
        {9, 9, u"GENIO", 10, top},
        {10, 1, u"PRINCIPIANTE", 1, u"FALTA 1 PALABRA PARA APRENDIZ"},
        {19, 1, u"PRINCIPIANTE", 1, u"FALTA 1 PALABRA PARA APRENDIZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.found) + " of " + std::to_string(c.words));
        std::string others;
        // The main word counts as the first, so the loop adds one fewer: for 10 words it writes
        // TE1 to TE9. These entries are not typed; the words found come from the saved flags.
        for (int i = 1; i < c.words; ++i) others += (i > 1 ? "," : "") + std::string("TE") + std::to_string(i);
        freshProgress();
        // Replaces the record that SetUp stored, which has to happen before start() loads it.
        s.db.put("DAYS", "20230315", dayRecord("CANTERO", "T", others));
        IntArray flags(static_cast<std::size_t>(c.words), 0);
        for (int i = 0; i < c.found; ++i) flags[static_cast<std::size_t>(i)] = 1;
        savedToday(flags);
        start();
        // The step between ranks, by integer division before the conversion: 95 words give 9, and
        // 9 words give 0.
        EXPECT_FLOAT_EQ(game()->score.nivel, static_cast<float>(c.words / 10));
        EXPECT_EQ(text("levels"), c.rank + u" (" + toU16(c.found) + u"/" + toU16(c.words) + u")");
        EXPECT_EQ(text("theTotalWords"), toU16(c.found));
        // The number of lit dots equals the rank's index, from none at NOVATO to ten at GENIO.
        int lit = 0;
        for (SceneObject* dot : game()->score.views.dots) lit += dot->activeSelf() ? 1 : 0;
        EXPECT_EQ(lit, c.dots);
        // The slider shows the plain share of the list, not the rank: 25 of 90 is about 0.28,
        // though the rank is 2 of 10.
        EXPECT_FLOAT_EQ(game()->score.views.slider->value, static_cast<float>(c.found) / static_cast<float>(c.words));
        EXPECT_EQ(text("NextRankTXT"), c.next);
    }
}

TEST_F(GameSceneFixture, APopupPausesAudioWhenItsBoxHasArrivedAndRestoresItWhenClosing)
{
    start();
    driver->press(find("SettingsButton"));
    // The game counts as paused from the press itself, whereas the sound stops and the banner
    // appears only when the box has arrived. The two runs put that moment between 0.45 and 0.55
    // seconds.
    EXPECT_TRUE(game()->dialogs.Paused);
    driver->run(0.45f);
    EXPECT_FALSE(s.audio.isPaused);
    EXPECT_FALSE(s.ads.bannerVisible);
    driver->run(0.1f);
    EXPECT_TRUE(s.audio.isPaused);
    EXPECT_TRUE(s.ads.bannerVisible);
    driver->press(find("GameSettingsClose"));
    // Closing takes all three back at once, while the box itself is still on its way out and is
    // hidden only a little later.
    EXPECT_FALSE(game()->dialogs.Paused);
    EXPECT_FALSE(s.audio.isPaused);
    EXPECT_FALSE(s.ads.bannerVisible);
    driver->run(0.3f);
    EXPECT_FALSE(shown("GameSettings"));

    // Closed while still opening: the opening's end changes nothing.
    driver->press(find("InfoButton"));
    // Stops the opening about halfway. If its end still ran after the close, the sound would stay
    // paused and the banner would stay up with no popup to close.
    driver->run(0.2f);
    driver->press(find("GameInfoClose"));
    driver->run(1.0f);
    EXPECT_FALSE(shown("GameInfo"));
    EXPECT_FALSE(s.audio.isPaused);
    EXPECT_FALSE(s.ads.bannerVisible);
}

TEST_F(GameSceneFixture, VideoAndTipsIconsFollowTheDayAndTheTips)
{
    // The reveal icon needs a video and an unfinished day. The refill icon also needs the tips to
    // be used up, while the tips icon needs tips left. A completed day hides all three, whatever
    // else is true.
    struct Case {
        const char* what;
        IntArray flags;
        bool tipsLeft;
        bool rewarded;
        bool revealIcon, refillIcon, tipsIcon;
    };
    const IntArray none(10, 0), all(10, 1);
    const Case cases[] = {
        {"no video", none, true, false, false, false, true},
        {"a video, tips left", none, true, true, true, false, true},
        {"a video, tips used up", none, false, true, true, true, false},
        {"a completed day", all, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshProgress();
        savedToday(c.flags);
        // These three flags say whether each hint can still be used: true is a hint left, false a
        // spent one. They are written before start(), which reads them.
        for (const char* tip : {"tip01", "tip02", "tip03"}) save->saveBool(tip, c.tipsLeft);
        s.ads.rewardedReady = c.rewarded;
        start();
        showPlay();
        // The icons are brought up to date by the scene's frames, so they are read only after a
        // couple of them.
        driver->steps(2);
        EXPECT_EQ(shown("rewardedAdsIcon"), c.revealIcon);
        EXPECT_EQ(shown("rewardedAdsIconTips"), c.refillIcon);
        EXPECT_EQ(shown("TipsIcon"), c.tipsIcon);
    }
}

TEST_F(GameSceneFixture, TheAndroidBackKeyOpensTheExitPopupAndSkipsTheIconsThatFrame)
{
    // Set before the start, as the caption of the rate button is chosen for the platform by the
    // time the scene is up.
    s.system.kind = PlatformKind::Android;
    start();
    showPlay();
    EXPECT_TRUE(activeSelf("iconAndroid"));
    EXPECT_FALSE(activeSelf("iconiOS"));
    // From here the reveal icon is due in the next updated frame. That makes it a marker: if it is
    // still hidden after a frame, the icons were not updated in that frame.
    s.ads.rewardedReady = true;
    driver->engine().keyDown(Key::Escape);
    driver->step();
    EXPECT_TRUE(shown("ExitGamePopup"));
    EXPECT_FALSE(shown("rewardedAdsIcon"));  // not updated in the back key's frame
    driver->step();
    EXPECT_TRUE(shown("rewardedAdsIcon"));
}

TEST_F(GameSceneFixture, OffAndroidTheBackKeysFrameStillUpdatesTheIcons)
{
    start();
    showPlay();
    EXPECT_FALSE(activeSelf("iconAndroid"));
    EXPECT_FALSE(activeSelf("iconiOS"));
    EXPECT_TRUE(activeSelf("iconWeb"));
    s.ads.rewardedReady = true;
    driver->engine().keyDown(Key::Escape);
    // The counterpart of the Android case above: the same key in the same state, but here a single
    // frame is enough for the icon to appear.
    driver->step();
    EXPECT_TRUE(shown("rewardedAdsIcon"));
}

TEST_F(GameSceneFixture, ADeviceThatCannotVibrateStartsWithHapticsOffAndTheirSwitchHidden)
{
    // The ability to vibrate is set before the start because it decides the initial setting as
    // well as whether the row is shown. The sound row is checked beside it to prove that the popup
    // is open and only the haptics row is missing.
    s.haptics.vibrates = false;
    start();
    EXPECT_FALSE(game()->savegame->HaptikActive);
    driver->press(find("SettingsButton"));
    driver->run(0.6f);
    EXPECT_TRUE(shown("SoundRow"));
    EXPECT_FALSE(shown("haptikAvailable"));
}

TEST_F(GameSceneFixture, TheSettingsRowsCloseUpOverAHiddenHapticsRow)
{
    // Where a row sits: the top and the bottom of its rect.
    auto top = [this](const char* name) {
        // Rects have their origin at the bottom left with y growing upwards, so the top edge is y
        // plus the height.
        const Rect r = driver->engine().rectOf(*find(name));
        return r.y + r.h;
    };
    auto bottom = [this](const char* name) { return driver->engine().rectOf(*find(name)).y; };
    // Keeps the box height of both runs, so that they can be compared after the loop, when the
    // first scene is long gone.
    std::map<bool, float> boxHeight;
    for (bool vibrates : {true, false}) {
        SCOPED_TRACE(vibrates ? "a device that vibrates" : "one that cannot");
        // Set before start(), which decides on the row. Each round builds its own scene on fresh
        // progress.
        s.haptics.vibrates = vibrates;
        freshProgress();
        start();
        game()->dialogs.ShowPause();
        driver->run(0.6f);
        EXPECT_EQ(shown("haptikAvailable"), vibrates);
        // The same space between the divider under SONIDO and the next row shown.
        const float step = bottom("SoundRow") - top("Guion01TXT");
        const char* next = vibrates ? "haptikAvailable" : "DarkRow";
        EXPECT_NEAR(bottom("Guion01TXT") - top(next), step, 0.5f) << next;
        // Taken while the popup is open and laid out for this kind of device.
        boxHeight[vibrates] = driver->engine().rectOf(*find("GameSettingsBox")).h;
    }
    EXPECT_LT(boxHeight[false], boxHeight[true]) << "the box is shorter by the hidden row";
}

TEST_F(GameSceneFixture, AReloadedSceneRegistersItsOwnController)
{
    start();
    // Belongs to the scene that the reload below replaces, so it is not used after that.
    Game* first = game();
    EXPECT_EQ(first, find("GameController")->getComponent<Game>());
    driver->engine().loadScene(kGameSceneName);
    // The lookup for the live controller has to give the one inside the new scene. It is compared
    // with the object found by name, because comparing addresses with the old controller would
    // prove little once its memory is free again.
    EXPECT_EQ(game(), find("GameController")->getComponent<Game>());
    EXPECT_NE(game(), nullptr);
}

TEST_F(GameSceneFixture, AWholeBundledDayToGenioIsKeptAcrossAQuitAndARestart)
{
    // 30 January played on 15 March: CUÑADOS around the Ñ, 39 words, accents among them.
    s.db.put("DAYS", "20230315", test::bundledDay("20230130").toDocument());
    start();
    showPlay();
    // A copy, not a reference, because the second start() below destroys the controller that owns
    // the list while these words are still needed.
    const std::vector<std::u16string> words = *game()->pad.diccionario;  // folded: typed as the tiles show them
    ASSERT_EQ(words.size(), 39u);
    int total = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int before = game()->savegame->progress.todayScore;
        enter(words[i]);
        const int gained = game()->savegame->progress.todayScore - before;
        // The least a word may bring is its number of letters; super words and the main word bring
        // more. A rejected word would bring 0 and fail here, with the game's own message in the
        // output.
        EXPECT_GE(gained, static_cast<int>(words[i].size())) << toUtf8(words[i]) << ": " << toUtf8(text("voidMsg"));
        total += gained;
        EXPECT_EQ(game()->score.aciertos, static_cast<int>(i + 1));
        // Far shorter than the second for which points show, so over the whole list the words keep
        // overlapping one another's display.
        driver->run(0.2f);
    }
    EXPECT_EQ(text("levels"), u"GENIO (39/39)");
    EXPECT_TRUE(shown("Congrats"));
    EXPECT_TRUE(game()->parseWords->dayCompleted);
    EXPECT_EQ(game()->savegame->progress.todayScore, total);
    // The main word is typed folded like the others, yet its row keeps the Ñ, which is a letter of
    // its own and sits on a tile.
    EXPECT_EQ(row("WordsContent", 0), u"CUÑADOS");
    driver->run(1.5f);

    // Quit through the exit popup's confirm.
    driver->press(find("CongratsClose"));
    // Congratulations, settings, exit question and confirmation, each with time for its movement,
    // as a player would go through them. No direct call to the quit code is made.
    driver->run(0.3f);
    driver->press(find("SettingsButton"));
    driver->run(0.6f);
    driver->press(find("ExitButton"));
    driver->run(0.6f);
    ASSERT_TRUE(shown("ExitGamePopup"));
    driver->press(find("ExitGamePopupConfirm"));
    // One request to the system and the engine's own flag. After this the driver is still alive
    // and is replaced by the start below.
    EXPECT_EQ(s.system.quitCalls, 1);
    EXPECT_TRUE(driver->engine().quitRequested());

    // The same date again, in a new engine on the same save file.
    start();
    EXPECT_TRUE(game()->parseWords->dayCompleted);
    EXPECT_EQ(text("levels"), u"GENIO (39/39)");
    // All rows must be open from the saved flags alone, since nothing has been typed in this scene
    // yet.
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_NE(row("WordsContent", i), u"---") << i;
    EXPECT_EQ(text("theScore"), toU16(total));
    EXPECT_EQ(text("theHighScore"), toU16(total));
    EXPECT_EQ(game()->savegame->progress.todayScore, total);
    EXPECT_EQ(game()->savegame->progress.totalScore, total);
    showPlay();
    driver->steps(2);
    EXPECT_FALSE(shown("TipsIcon"));
}

// On the 9:16 canvas and on the tallest one a phone gets.
TEST_F(GameSceneFixture, NothingOnAScreenOrInAPopupOverlaps)
{
    start();
    Engine& e = driver->engine();
    for (float height : {Engine::kCanvasHeight, Engine::kTallestCanvasHeight}) {
    // The same running scene is laid out again for each height, so no restart is needed between
    // the two rounds.
    e.setCanvasHeight(height);
    SCOPED_TRACE("a canvas " + std::to_string(static_cast<int>(height)) + " units high");
    auto overlap = [](Rect a, Rect b) {
        // The width and height of the common part; a negative value means a gap. Both must exceed
        // half a unit, so shapes that only touch or differ by rounding do not count: edges at 100
        // and 99.7 share 0.3 units and pass.
        const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        return w > 0.5f && h > 0.5f;
    };
    auto inside = [](Rect inner, Rect outer) {
        // Allows the same half unit on each side, so that a child laid exactly on its holder's
        // edge passes despite rounding.
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
               inner.y + inner.h <= outer.y + outer.h + 0.5f;
    };
    // The title strip lies behind its title, the particle effect over the tiles, the three
    // captions of the rate button share one place (one of them is shown), and so do
    // INICIO's emblem and the player's day.
    auto exempt = [](const std::string& a, const std::string& b) {
        // True if one of the two names fits, so the exemption does not depend on the order in
        // which the pair is given.
        auto either = [&](auto test) { return test(a) || test(b); };
        if (either([](const std::string& n) { return n.ends_with("Shine") || n == "ps"; })) return true;
        auto caption = [](const std::string& n) { return n == "iconAndroid" || n == "iconiOS" || n == "iconWeb"; };
        // INICIO's emblem gives its place to the player's day once a word is found.
        auto emblemPlace = [](const std::string& n) { return n == "homeAnimHexa" || n == "HomeProgress"; };
        return (caption(a) && caption(b)) || (emblemPlace(a) && emblemPlace(b));
    };
    // Only the direct children of these are compared with one another, so a box nested more deeply
    // is covered only if it is listed itself. The popups are measured while closed: their rects
    // can be worked out without showing them.
    const char* holders[] = {"TopBar",        "TabBar",         "HOMEFill",        "PLAYFill",
                             "WORDSFill",     "PROFILEFill",    "GameInfoBox",     "GameSettingsBox",
                             "YesterdayWordsBox", "CongratsBox", "RewardedADSBox", "RewardedADS_TIPSBox",
                             "NewDayBox",     "ExitGamePopupBox", "NewWordBox",    "NewWordTIPSBox",
                             "TipsBox",       "RankLadderBox", "HintGridBox", "HintTable", "DaySummaryBox"};
    for (const char* holderName : holders) {
        SceneObject* holder = find(holderName);
        ASSERT_NE(holder, nullptr);
        const Rect outer = e.rectOf(*holder);
        const auto& kids = holder->children();
        for (std::size_t i = 0; i < kids.size(); ++i) {
            // Children marked as world objects take no part in either check.
            if (kids[i]->world) continue;
            const Rect a = e.rectOf(*kids[i]);
            EXPECT_TRUE(inside(a, outer)) << kids[i]->name << " sticks out of " << holderName;
            // Starting at i + 1 compares each pair once and no child with itself.
            for (std::size_t j = i + 1; j < kids.size(); ++j) {
                if (kids[j]->world || exempt(kids[i]->name, kids[j]->name)) continue;
                EXPECT_FALSE(overlap(a, e.rectOf(*kids[j]))) << kids[i]->name << " / " << kids[j]->name;
            }
        }
    }
    }
}

// A phone's canvas, taller than 9:16: the top bar keeps to the top edge, the tab bar to the
// bottom one, the screens' cards take the height between them with their content in the
// middle, and a popup waits and leaves wholly below the canvas.
TEST_F(GameSceneFixture, OnATallerCanvasTheBarsKeepToTheEdgesAndTheCardsTakeTheHeightBetween)
{
    start();
    Engine& e = driver->engine();
    // The reference sizes, measured before the canvas is made taller. The comparisons below are
    // all made against these.
    const Rect top916 = e.rectOf(*find("TopBar")), tabs916 = e.rectOf(*find("TabBar"));
    const Rect title916 = e.rectOf(*find("TitleTXT")), home916 = e.rectOf(*find("HOMEFill"));
    for (float height : {2337.0f, Engine::kTallestCanvasHeight}) {
        SCOPED_TRACE(height);
        e.setCanvasHeight(height);
        EXPECT_FLOAT_EQ(e.canvasHeight(), height);
        const Rect top = e.rectOf(*find("TopBar")), tabs = e.rectOf(*find("TabBar"));
        const Rect screens = e.rectOf(*find("Screens"));
        EXPECT_FLOAT_EQ(top.y + top.h, height) << "the top bar at the top edge";
        EXPECT_FLOAT_EQ(top.h, top916.h);
        EXPECT_FLOAT_EQ(tabs.y, 0.0f) << "the tab bar at the bottom edge";
        EXPECT_FLOAT_EQ(tabs.h, tabs916.h);
        EXPECT_FLOAT_EQ(screens.y, tabs.y + tabs.h) << "the screens from the tab bar...";
        EXPECT_FLOAT_EQ(screens.y + screens.h, top.y) << "...to the top bar";
        const Rect home = e.rectOf(*find("HOMEFill")), title = e.rectOf(*find("TitleTXT"));
        // On a canvas 400 units taller the card has to be 400 taller and the title's distance from
        // the card's bottom 200 greater, which is what staying in the middle means. The title's
        // own height does not change.
        EXPECT_FLOAT_EQ(home.h, home916.h + height - Engine::kCanvasHeight) << "the card takes the extra height";
        EXPECT_FLOAT_EQ(title.y - home.y, title916.y - home916.y + (height - Engine::kCanvasHeight) / 2)
            << "its content stays in its middle";
        EXPECT_FLOAT_EQ(title.h, title916.h);
        // A press still reaches the tile under it.
        showPlay();
        SceneObject* centre = find("TileCenter");
        const Rect tile = e.rectOf(*centre);
        // Hit testing has to follow the new layout as well: the centre of the tile's rect on the
        // taller canvas must lead to that same tile.
        EXPECT_EQ(e.hitTest({tile.x + tile.w / 2, tile.y + tile.h / 2}), centre);
    }
    // Every popup, the tallest among them too, slides in from below the canvas and back there.
    const std::vector<ShowPopUP*> popups = allPopups();
    // A lower bound that keeps the loop below from passing without having checked anything, should
    // the search find no popups.
    ASSERT_GT(popups.size(), 10u);
    for (ShowPopUP* popup : popups) {
        popup->open();
        // Measured before a frame has run, so this is the box's waiting place. Its top edge must
        // lie at or below the canvas's bottom edge, or the box would be seen for a moment before
        // it slides in. The canvas still has the tallest height from the loop above.
        const Rect waiting = e.rectOf(*popup->box);
        EXPECT_LE(waiting.y + waiting.h, 0.0f) << popup->object()->name << " shows before it slides in";
        driver->run(0.7f);
        const Rect open = e.rectOf(*popup->box);
        EXPECT_GE(open.y, 0.0f) << popup->object()->name;
        EXPECT_LE(open.y + open.h, e.canvasHeight()) << popup->object()->name;
        // The popup object is switched off only after the box has left, so time has to pass before
        // it counts as closed.
        popup->close();
        driver->run(0.4f);
        EXPECT_FALSE(popup->object()->activeSelf()) << popup->object()->name;
    }
}

TEST_F(GameSceneFixture, ATapOnATileReachesThatTileOnly)
{
    start();
    showPlay();
    for (const char* name : {"TileCenter", "Tile01", "Tile02", "Tile03", "Tile04", "Tile05", "Tile06"}) {
        SceneObject* tile = find(name);
        const Rect r = driver->engine().rectOf(*tile);
        // The centre must lead to the tile itself, for all seven. Together with the corner below,
        // this shows that the test follows the hexagon's shape and not its rect, which matters
        // because the rects of neighbouring tiles overlap.
        EXPECT_EQ(driver->engine().hitTest({r.x + r.w / 2, r.y + r.h / 2}), tile) << name;
        // A corner of the rect lies outside the hexagon, over a neighbour's rect or nothing.
        EXPECT_NE(driver->engine().hitTest({r.x + 4, r.y + r.h - 4}), tile) << name;
    }
    // Tapped through hit testing, a tile adds its letter.
    SceneObject* centre = find("TileCenter");
    // tap() goes by position through the pointer and is taken in at the next frame, whereas the
    // press() used by type() acts on the named object at once. This is therefore the check that a
    // real touch types a letter.
    driver->tap(centre);
    driver->step();
    EXPECT_EQ(text("theWord"), u"T");
}

TEST_F(GameSceneFixture, TheCoverTakesPressesUntilItHasFaded)
{
    const std::string playable = "Playable: presses reach the screens";
    // The same steps as in start() but without its wait, because this test needs to look at the
    // scene while the cover is still up.
    driver = std::make_unique<HeadlessDriver>(s.services, 0.05f);
    registerGameScene(driver->engine(), options);
    driver->load(kGameSceneName);
    driver->step();
    const Rect r = driver->engine().rectOf(*find("SettingsButton"));
    // The settings button lies under this point, but the cover has to be what the press meets.
    // After the fade the same point must lead to the button.
    EXPECT_EQ(driver->engine().hitTest({r.x + r.w / 2, r.y + r.h / 2}), find("fadeScreen"));
    ASSERT_TRUE(driver->runUntil([this] { return !find("fadeScreen")->activeSelf(); }, 20.0f));
    EXPECT_EQ(driver->engine().hitTest({r.x + r.w / 2, r.y + r.h / 2}), find("SettingsButton"));
    // The log marks the first frame whose presses reach the screens: the one after the
    // cover went, once.
    EXPECT_EQ(s.log.count(playable), 0);
    // The first frame after the cover has gone takes in this tap, so the log line and the opened
    // settings have to come from one and the same frame.
    driver->tap(find("SettingsButton"));
    driver->step();
    EXPECT_EQ(s.log.count(playable), 1);
    EXPECT_TRUE(game()->dialogs.Paused) << "the press of that frame opened the settings";
    // Two more seconds of play must not write the line again.
    driver->steps(40);
    EXPECT_EQ(s.log.count(playable), 1);
}

TEST_F(GameSceneFixture, EveryReferenceOfTheControllerIsWired)
{
    start();
    // The controller reaches the scene through plain pointers in its views. One left null would
    // show only when the feature behind it ran, so they are all looked at here and a missing one
    // is reported by name.
    Game* g = game();
    // Palette images: objects with an image; palette labels.
    const std::pair<const char*, SceneObject*> images[] = {
        {"backPopup", g->palette.views.backPopup},
        {"fillPopup", g->palette.views.fillPopup},
        {"shinePopup", g->palette.views.shinePopup},
        {"optionsPopup", g->palette.views.optionsPopup},
        {"infoPopup", g->palette.views.infoPopup},
        {"backPLAYPopup", g->palette.views.backPLAYPopup},
        {"fillPLAYPopup", g->palette.views.fillPLAYPopup},
        {"shinePLAYPopup", g->palette.views.shinePLAYPopup},
        {"wordsPopup", g->palette.views.wordsPopup},
        {"tipPopup", g->palette.views.tipPopup},
        {"delPopup", g->palette.views.delPopup},
        {"shufflePopup", g->palette.views.shufflePopup},
        {"okPopup", g->palette.views.okPopup},
        {"backWORDSPopup", g->palette.views.backWORDSPopup},
        {"fillWORDSPopup", g->palette.views.fillWORDSPopup},
        {"shineWORDSPopup", g->palette.views.shineWORDSPopup},
        {"backPROFILEPopup", g->palette.views.backPROFILEPopup},
        {"fillPROFILEPopup", g->palette.views.fillPROFILEPopup},
        {"shinePROFILEPopup", g->palette.views.shinePROFILEPopup},
        {"backYESTERDAYPopup", g->palette.views.backYESTERDAYPopup},
        {"headYESTERDAYPopup", g->palette.views.headYESTERDAYPopup},
        {"r01LINE", g->palette.views.r01LINE},
        {"r02LINE", g->palette.views.r02LINE},
        {"r03LINE", g->palette.views.r03LINE},
    };
    for (const auto& [name, obj] : images) {
        // The ASSERT stops at a missing object because the next line uses it; the image is then
        // checked without stopping.
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_NE(obj->image(), nullptr) << name;
    }
    std::vector<std::pair<std::string, TextLabel*>> labels = {
        {"TitleTXT", g->palette.views.TitleTXT},       {"TipTXT", g->palette.views.TipTXT},
        {"Guion00TXT", g->palette.views.Guion00TXT},   {"CuantasTXT", g->palette.views.CuantasTXT},
        {"HoyTXT", g->palette.views.HoyTXT},           {"PalabrasTXT", g->palette.views.PalabrasTXT},
        {"SoundTXT", g->palette.views.SoundTXT},       {"HapticTXT", g->palette.views.HapticTXT},
        {"Guion01TXT", g->palette.views.Guion01TXT},   {"Guion02TXT", g->palette.views.Guion02TXT},
        {"GameverTXT", g->palette.views.GameverTXT},   {"ClaroTXT", g->palette.views.ClaroTXT},
        {"levelTXT", g->palette.views.levelTXT},       {"newWordsTXT", g->palette.views.newWordsTXT},
        {"timerTXT", g->palette.views.timerTXT},       {"statsTXT", g->palette.views.statsTXT},
        {"pDiaTXT", g->palette.views.pDiaTXT},         {"palDiaTXT", g->palette.views.palDiaTXT},
        {"pTotalTXT", g->palette.views.pTotalTXT},     {"shareTXT", g->palette.views.shareTXT},
        {"rateTXT", g->palette.views.rateTXT},         {"yearTXT", g->pad.views.yearTXT},
        {"infoDataTXT", g->pad.views.infoDataTXT},     {"totalWordsTXT", g->pad.views.totalWordsTXT},
        {"centerLT", g->pad.views.centerLT},           {"theWord", g->pad.views.theWord},
        {"voidMsg", g->check.views.voidMsg},           {"levels", g->score.views.levels},
        {"scorePlus", g->score.views.scorePlus},       {"theScore", g->score.views.theScore},
        {"theHighScore", g->score.views.theHighScore}, {"theTotalWords", g->score.views.theTotalWords},
        {"nwTips_TXT", g->tips.views.nwTips_TXT},      {"newWordTxt", g->videos.views.newWordTxt},
    };
    // Adds the numbered instruction lines as ins1, ins2 and so on, counting from 1 although the
    // array starts at 0.
    for (std::size_t i = 0; i < g->palette.views.insTXT.size(); ++i)
        labels.emplace_back("ins" + std::to_string(i + 1), g->palette.views.insTXT[i]);
    for (TextLabel* l : {g->pad.views.LT01, g->pad.views.LT02, g->pad.views.LT03, g->pad.views.LT04, g->pad.views.LT05,
                         g->pad.views.LT06})
        labels.emplace_back("LT", l);
    for (const auto& [name, l] : labels) EXPECT_NE(l, nullptr) << name;

    // Pointers of many types share one table as untyped addresses, since here they are only
    // compared with null.
    const std::pair<const char*, const void*> others[] = {
        {"soundManager", g->soundManager}, {"setWords", g->setWords}, {"parseWords", g->parseWords},
        {"savegame", g->savegame}, {"dayLoader", g->dayLoader}, {"fadeScreen", g->cover.views.fadeScreen},
        {"TipsIcon", g->tips.views.TipsIcon}, {"TipsIconAnim", g->tips.views.TipsIconAnim},
        {"NewWordTIPS", g->tips.views.NewWordTIPS}, {"Tips", g->tips.views.Tips}, {"Owl01", g->tips.views.Owl01},
        {"Owl02", g->tips.views.Owl02}, {"Owl03", g->tips.views.Owl03},
        {"iconAndroid", g->promo.views.iconAndroid}, {"iconiOS", g->promo.views.iconiOS},
        {"iconWeb", g->promo.views.iconWeb}, {"CrossPromo", g->promo.views.CrossPromo},
        {"textureImage", g->promo.views.textureImage},
        {"rewardedAdsIcon", g->videos.views.rewardedAdsIcon}, {"rewardedAdsIconTips", g->videos.views.rewardedAdsIconTips},
        {"RewardedADS", g->videos.views.RewardedADS}, {"RewardedADS_TIPS", g->videos.views.RewardedADS_TIPS},
        {"NewWord", g->videos.views.NewWord},
        {"homeAnimHexa", g->screens.views.homeAnimHexa}, {"HOME", g->screens.views.HOME},
        {"PLAY", g->screens.views.PLAY}, {"WORDS", g->screens.views.WORDS}, {"PROFILE", g->screens.views.PROFILE},
        {"haptikAvailable", g->dialogs.views.haptikAvailable}, {"Congrats", g->dialogs.views.Congrats},
        {"GameInfo", g->dialogs.views.GameInfo}, {"GameSettings", g->dialogs.views.GameSettings},
        {"YesterdayWords", g->dialogs.views.YesterdayWords}, {"ExitGamePopup", g->dialogs.views.ExitGamePopup},
        {"LettersGroup", g->pad.views.LettersGroup}, {"voidCanvas", g->check.views.voidCanvas},
        {"voidGO", g->check.views.voidGO}, {"ps", g->check.views.ps}, {"scoreBox", g->score.views.scoreBox},
        {"slider", g->score.views.slider}, {"NewDay", g->dayChange.views.NewDay}};
    for (const auto& [name, p] : others) EXPECT_NE(p, nullptr) << name;
    for (SceneObject* dot : g->score.views.dots) EXPECT_NE(dot, nullptr);
    // Panels that fade carry a group opacity.
    for (SceneObject* panel :
         {g->cover.views.fadeScreen, g->pad.views.LettersGroup, g->check.views.voidCanvas, g->score.views.scoreBox,
          g->screens.views.HOME, g->screens.views.PLAY, g->screens.views.WORDS, g->screens.views.PROFILE})
        EXPECT_NE(panel->group(), nullptr) << panel->name;
}

TEST_F(GameSceneFixture, TheNewDayNoticeOpensWhateverScreenShows)
{
    start();  // on the home screen: the countdown's label is on the words screen, hidden
    ASSERT_FALSE(shown("timeTXT"));
    // Half a second before midnight the countdown already shows zero, and the notice opens on that
    // frame. The label's text changes although its screen is hidden.
    s.calendar.set(2024, 3, 15, 23, 59, 59, 500);
    driver->step();
    EXPECT_TRUE(shown("NewDay"));
    // The scene is no longer ready for play once the day is over.
    EXPECT_FALSE(game()->cover.ready);
    EXPECT_EQ(text("timeTXT"), u"0:00:00");
}

TEST_F(GameSceneFixture, ASecondControllerInTheSceneRemovesItsOwnObject)
{
    driver = std::make_unique<HeadlessDriver>(s.services, 0.05f);
    // Builds the normal scene and adds a second controller to it afterwards, so the scene's own
    // one is there first and has to be the one that stays.
    driver->engine().registerScene("Twice", [](Engine& e, SceneObject& root) {
        buildGameScene(e, root, {});
        root.addChild("SecondController")->addComponent<Game>();
    });
    driver->load("Twice");
    // Asks the driver directly, because the fixture's find() would record a failure for the
    // missing object that is expected here.
    EXPECT_EQ(driver->find("SecondController"), nullptr);
    EXPECT_EQ(game(), find("GameController")->getComponent<Game>());
    // The controller that stayed must still be able to finish the loading sequence after the other
    // has gone.
    ASSERT_TRUE(driver->runUntil([this] { return !find("fadeScreen")->activeSelf(); }, 20.0f));
}

TEST_F(GameSceneFixture, AWordPastTheEndOfAShortSavedFlagsArrayIsFoundAndSaved)
{
    // The day's list grew since the flags were saved on this date.
    savedToday({0, 0, 1});
    start();
    showPlay();
    // Index 9 lies past the three saved flags, so this write works only if the array has grown to
    // the length of the list.
    enter(u"CONTAR");  // word 9
    EXPECT_EQ(text("voidMsg"), u"¡MUY BIEN!");
    EXPECT_EQ(row("WordsContent", 9), u"CONTAR");
    EXPECT_EQ(row("WordsContent", 2), u"NOTA");
    driver->run(1.5f);
    // Read back from the file: ten entries now, with the old flag for NOTA still at index 2 and
    // the new one at index 9.
    const IntArray saved = save->loadIntArray("aciertos", {});
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_EQ(saved[2], 1);
    EXPECT_EQ(saved[9], 1);
    enter(u"CONTAR");
    EXPECT_EQ(text("voidMsg"), u"- YA LA TIENES - ");
}

// Hints, videos, sharing and links through the scene's own controls -------------------------

namespace {

// The house adverts in the scene's engine for one test; the doubles' adverts come back after.
struct HouseInScene {
    // Create one after start(), as it needs the running engine, and do not call start() while it
    // lives, since that would destroy the engine under the adverts. As a local of the test it ends
    // before TearDown removes the engine.
    test::TestServices& s;
    HouseAdverts house;
    HouseInScene(test::TestServices& services, Engine& engine) : s(services), house(engine, {1.0f, 5.0f})
    {
        // Set only once the house object exists. The destructor's body runs before the members are
        // destroyed, so the pointer is put back on the doubles while the house object is still
        // there.
        s.services.ads = &house;
        house.initialize();
    }
    ~HouseInScene() { s.services.ads = &s.ads; }
};

}  // namespace

TEST_F(GameSceneFixture, AHintAndAWatchedVideoThroughTheScenesButtons)
{
    start();
    HouseInScene ads(s, driver->engine());
    showPlay();

    driver->press(find("TipsIcon"));
    driver->run(0.6f);
    ASSERT_TRUE(activeSelf("Tips"));
    driver->press(find("Owl01"));
    driver->run(0.3f);
    ASSERT_TRUE(activeSelf("NewWordTIPS"));
    ASSERT_EQ(s.log.countContaining("WORD: "), 1);
    std::string logged;
    // The log is the only place that tells which word the hint was drawn from. The prefix is six
    // characters long, hence the cut at 6, and a later entry would win over an earlier one.
    for (auto& l : s.log.lines)
        if (l.text.rfind("WORD: ", 0) == 0) logged = l.text.substr(6);
    const std::u16string word = fromUtf8(logged), hint = text("nwTips_TXT");
    ASSERT_EQ(hint.size(), word.size());
    // Any masked position gives away the letter that was hidden. Zero means that no position was
    // masked.
    char16_t masked = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (hint[i] == u'#') masked = word[i];
    }
    ASSERT_NE(masked, 0) << "one letter is masked";
    // The chosen letter has to be hidden wherever it occurs and nothing else may be: with C
    // chosen, CONCENTRA would read #ON#ENTRA.
    for (std::size_t i = 0; i < word.size(); ++i) EXPECT_EQ(hint[i], word[i] == masked ? u'#' : word[i]);
    driver->press(find("NewWordTIPSClose"));

    driver->run(1.0f);
    ASSERT_TRUE(shown("rewardedAdsIcon")) << "a video is ready";
    driver->press(find("rewardedAdsIcon"));
    driver->run(0.6f);
    driver->press(find("RewardedADSConfirm"));
    driver->step();
    ASSERT_NE(ads.house.rewarded(), nullptr);
    // Lets the video play to its end. Its reward follows from that alone, without a further press:
    // the panel goes and the popup with the revealed word opens.
    driver->run(5.0f);
    EXPECT_EQ(ads.house.rewarded(), nullptr);
    EXPECT_TRUE(activeSelf("NewWord"));
    EXPECT_EQ(game()->score.aciertos, 1);
    const std::u16string revealed = text("newWordTxt");
    EXPECT_NE(std::find(kDayWords.begin(), kDayWords.end(), revealed), kDayWords.end()) << toUtf8(revealed);
    const IntArray flags = save->loadIntArray("aciertos");
    // Exactly one flag, so the video gave one word, and it was saved without the player having
    // typed anything.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 1);
    EXPECT_EQ(save->loadInt("todayScore"), 0) << "a revealed word scores nothing";
}

TEST_F(GameSceneFixture, TheProfilesShareAndRateButtons)
{
    test::TempFolder cache;
    // The picture is written to this folder, and its path is part of the request that is checked
    // below.
    s.system.cache = cache.str();
    start();
    driver->press(find("Button Profile"));
    driver->run(0.3f);
    driver->press(find("ShareButton"));
    EXPECT_TRUE(activeSelf("shareScreen"));
    EXPECT_EQ(text("scoreText"), u"¡Hoy llevo 0 puntos en Hexaletra!");
    // The share screen is up for one frame, in which the picture is taken; the request goes out
    // after it. Its texts therefore have to be read before this step.
    driver->step();
    EXPECT_FALSE(activeSelf("shareScreen"));
    ASSERT_EQ(s.share.requests.size(), 1u);
    EXPECT_EQ(s.share.requests[0].path, (cache / "Hexaletra.png").string());
    EXPECT_EQ(s.share.requests[0].text, u"¡He descubierto 0 palabras!  ¡Supérame si puedes! ;)");

}

TEST_F(GameSceneFixture, TheRateButtonSaysWhereItGoesAndGoesThere)
{
    // Only the case that is neither Android nor iOS opens this page. It is an option of the scene
    // and so must be set before the start.
    options.webPage = "https://hexaletra.test/juego";
    const struct {
        PlatformKind platform;
        std::string opens;
        const char* caption;  // the one shown under the button
        std::u16string says;
    } cases[] = {
        {PlatformKind::Android, Config::GP, "iconAndroid", u"en Google Play"},
        {PlatformKind::IOS, Config::APPLE, "iconiOS", u"en App Store"},
        {PlatformKind::Other, "https://hexaletra.test/juego", "iconWeb", u"en la web"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        s.system.kind = c.platform;
        // Cleared in each round so that the comparison below finds exactly one opened page, the
        // one of this platform.
        s.links.opened.clear();
        start();
        driver->press(find("Button Profile"));
        driver->run(0.3f);
        for (const char* caption : {"iconAndroid", "iconiOS", "iconWeb"})
            EXPECT_EQ(shown(caption), std::string(caption) == c.caption) << caption;
        EXPECT_EQ(text(c.caption), c.says);
        driver->press(find("RateButton"));
        EXPECT_EQ(s.links.opened, std::vector<std::string>{c.opens});
    }
}

TEST_F(GameSceneFixture, ThePromotionOfTheConfigurationShowsAtStartAndOpensItsPage)
{
    // Replaces the configuration from SetUp, in which nothing is promoted, before the scene reads
    // it.
    s.db.put("CONFIG", "DATA",
             {{"ADSTIME", 185}, {"ADSTIMEWEEKEND", 185}, {"ICONS", "https://promo.test/a.png"}, {"LANG", "EN"},
              {"URL_AND", "https://play.test/a"}, {"URL_IOS", "https://apps.test/a"}});
    Picture icon;
    icon.width = icon.height = 64;
    // Four bytes a pixel, all 255: an opaque white picture of a valid size for the loader to
    // return.
    icon.rgba.assign(64 * 64 * 4, 255);
    s.http.images["https://promo.test/a.png"] = ImageResult{true, "", icon};
    start();
    // The icon comes by a request of its own and so may appear a little after the cover has gone.
    ASSERT_TRUE(driver->runUntil([this] { return activeSelf("CrossPromo"); }, 2.0f));
    driver->press(find("Button Profile"));
    driver->run(0.5f);
    EXPECT_TRUE(shown("CrossPromo")) << "shown again on the profile screen";
    driver->press(find("CrossPromo"));
    // The platform is left at the doubles' default, for which the rate button shows its web
    // caption. On it the promotion opens the address meant for iOS.
    EXPECT_EQ(s.links.opened, std::vector<std::string>{"https://apps.test/a"});
}

TEST_F(GameSceneFixture, QuickTabPressesEndOnTheLastTabsScreenAlone)
{
    const char* const screens[] = {"HOME", "PLAY", "WORDS", "PROFILE"};
    const char* const tabs[] = {"Button Home", "Button Play", "Button Words", "Button Profile"};
    struct Case {
        std::vector<int> presses;  // tabs, by screen index, pressed one after the other
        int framesBetween;         // at 60 frames a second; the fade-outs take 6
    };
    // The gaps are shorter than the fade-out, so a press arrives while the screen before is still
    // leaving. The list includes going back to the screen just left and three presses in a row,
    // where a late fade-out could hide the screen chosen last.
    const std::vector<Case> cases{
        {{1, 2}, 2}, {{1, 2}, 3}, {{1, 2}, 4}, {{2, 3}, 1}, {{3, 0}, 3},
        {{1, 0}, 2}, {{1, 2, 3}, 2}, {{3, 1, 2}, 4}, {{1, 0, 1}, 2},
    };
    for (const Case& c : cases) {
        start();
        // Finer frames than the usual 0.05 seconds are needed to hit the inside of a fade of a
        // tenth of a second. start() builds a new driver with the usual frame time, so this is set
        // again in each round.
        driver->setFrameTime(1.0f / 60.0f);
        std::string trace;
        for (int p : c.presses) {
            trace += std::string(" ") + screens[p];
            driver->tap(find(tabs[p]));
            // One frame takes in the tap, and the others are the gap before the next one.
            driver->steps(1 + c.framesBetween);
        }
        SCOPED_TRACE(trace + ", " + std::to_string(c.framesBetween) + " frames apart");
        driver->run(1.0f);
        const int last = c.presses.back();
        // After a second all fades are over. Exactly one of the four screens may be shown, at full
        // opacity, and the controller's number for it counts from 1.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(screens[i]), i == last) << screens[i];
        EXPECT_FLOAT_EQ(find(screens[last])->group()->alpha, 1.0f);
        EXPECT_EQ(game()->screens.activeSCR, last + 1);
    }
}

TEST_F(GameSceneFixture, TheLastRowOfBothWordListsScrollsIntoView)
{
    // Lists longer than their views, of every remainder of three words a row.
    for (int count : {70, 71, 72}) {
        SCOPED_TRACE(std::to_string(count) + " words");
        std::string others, yesterday;
        // Starts at 1 because the main word is the first of the day's list. Yesterday's list
        // leaves its main word out, so the line below starts at 0. Words repeat, which does no
        // harm here, as only the number of rows matters.
        for (int i = 1; i < count; ++i) others += (i > 1 ? "," : "") + std::string(i % 2 ? "NOTA" : "TREN");
        for (int i = 0; i < count; ++i) yesterday += (i > 0 ? "," : "") + std::string(i % 2 ? "SOLAR" : "LUNA");
        nlohmann::json day = dayRecord("CANTERO", "T", others);
        day["YESTERDAY"] = yesterday;
        s.db.put("DAYS", "20230315", day);
        freshProgress();
        start();
        Engine& e = driver->engine();
        auto scrollToTheEnd = [&](const char* view) {
            const Rect r = e.rectOf(*find(view));
            // Far more turns of the wheel than the list is long, so it ends at its limit. The test
            // then looks at where that limit lies.
            for (int i = 0; i < 100; ++i) e.wheel({r.x + r.w / 2, r.y + r.h / 2}, 3.0f);
            driver->step();
        };
        auto lastRowInside = [&](const char* content, const char* view) {
            SceneObject* list = find(content);
            // The last child is only the last word if all the rows are there, so the count is
            // checked first. This ASSERT leaves the lambda, not the test.
            ASSERT_EQ(list->childCount(), static_cast<std::size_t>(count));
            const Rect row = e.rectOf(*list->child(list->childCount() - 1));
            const Rect v = e.rectOf(*find(view));
            EXPECT_GE(row.y, v.y - 0.5f) << content << ": the last row ends below its view";
            EXPECT_LE(row.y + row.h, v.y + v.h + 0.5f) << content;
        };

        driver->press(find("Button Words"));
        driver->run(0.6f);
        scrollToTheEnd("WordsView");
        lastRowInside("WordsContent", "WordsView");

        game()->dialogs.ShowYesterdayWords();
        driver->run(0.6f);
        scrollToTheEnd("YesterdayView");
        lastRowInside("YesterdayContent", "YesterdayView");
    }
}

TEST_F(GameSceneFixture, TheKeyboardPlaysOnlyWhileNothingCoversThePlayScreen)
{
    start();
    HouseInScene ads(s, driver->engine());
    showPlay();
    driver->run(1.5f);  // the adverts have loaded
    Engine& e = driver->engine();
    // Each entry covers the play screen in a different way and then takes its cover off again. Two
    // are adverts and two are dialogs, so the keyboard has to give way to both kinds.
    struct Case {
        const char* what;
        std::function<void()> open, close;
    };
    const std::vector<Case> cases{
        {"the interstitial", [&] { ads.house.showInterstitial([] {}); },
         [&] { driver->press(ads.house.interstitial()->find(HouseAdverts::kInterstitialCloseName)); }},
        {"the rewarded video", [&] { ads.house.showRewarded([](bool) {}); },
         [&] { driver->press(ads.house.rewarded()->find(HouseAdverts::kRewardedSkipName)); }},
        {"the help", [&] { game()->dialogs.ShowGameInfo(); }, [&] { game()->dialogs.views.GameInfo->close(); }},
        {"the new-day notice", [&] { game()->dayChange.views.NewDay->open(); },
         [&] { game()->dayChange.views.NewDay->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t found = game()->score.aciertos;
        c.open();
        driver->step();
        // Letters first: with something over the screen the word line must stay empty.
        e.textInput(u"nota");
        driver->step();
        EXPECT_EQ(text("theWord"), u"");
        game()->pad.views.theWord->setText(u"NOTA");  // as if the mouse had typed it
        // Typing is blocked at this point, so the word is put in by hand, with the count that
        // belongs to four letters. Without a valid word in the line, Enter would find nothing to
        // check and the test would show nothing.
        game()->pad.countLet = 4;
        e.keyDown(Key::Enter);
        driver->run(0.6f);
        EXPECT_EQ(game()->score.aciertos, found);
        // Removes the word set by hand, so that the next case starts from an empty line again.
        game()->pad.ClearWord();
        c.close();
        driver->run(2.5f);  // closed, and the next advert has loaded
    }
    // With nothing over it the same keys play.
    e.textInput(u"nota");
    driver->step();
    EXPECT_EQ(text("theWord"), u"NOTA");
    e.keyDown(Key::Enter);
    driver->step();
    EXPECT_EQ(game()->score.aciertos, 1);
}

TEST_F(GameSceneFixture, TheShuffleDeleteClearAndPopupSoundsPlayWhereTheirControlsAct)
{
    start();
    showPlay();
    Engine& e = driver->engine();
    // Counts how often a clip was played since the scene's doubles were made. The loop compares
    // counts before and after an action, so earlier plays do not matter.
    auto playsOf = [this](const std::string& clip) {
        return std::count_if(s.audio.plays.begin(), s.audio.plays.end(),
                             [&clip](const auto& p) { return p.clip == clip; });
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* sound;  // null: none of the four
    };
    // The cases build on one another and have to stay in order. Typing NO and deleting once leaves
    // N; the next delete empties the line and has the other sound; a further one finds nothing to
    // delete and is silent. The Backspace cases repeat the pattern.
    const std::vector<Case> cases{
        {"MEZCLAR", [&] { driver->press(find("shufflePopup")); }, "ShuffleBtn"},
        {"Space", [&] { e.keyDown(Key::Space); }, "ShuffleBtn"},
        {"BORRAR with two letters", [&] { type(u"NO"); driver->press(find("delPopup")); }, "Remove"},
        {"BORRAR on the last letter: the line is clear", [&] { driver->press(find("delPopup")); }, "RemoveBtn"},
        {"BORRAR on an empty line", [&] { driver->press(find("delPopup")); }, nullptr},
        {"Backspace with two letters", [&] { type(u"NO"); e.keyDown(Key::Backspace); }, "Remove"},
        {"Backspace on the last letter", [&] { e.keyDown(Key::Backspace); }, "RemoveBtn"},
        {"the help", [&] { driver->press(find("InfoButton")); }, "Popup"},
        {"the settings", [&] { driver->press(find("SettingsButton")); }, "Popup"},
        {"the tips", [&] { driver->press(find("TipsIcon")); }, "Popup"},
        {"the exit question", [&] { e.keyDown(Key::Escape); }, "Popup"},
    };
    const char* const four[] = {"ShuffleBtn", "Remove", "RemoveBtn", "Popup"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, long> before;
        for (const char* clip : four) before[clip] = playsOf(clip);
        c.act();
        driver->step();
        for (const char* clip : four)
            EXPECT_EQ(playsOf(clip) - before[clip], c.sound && std::string(c.sound) == clip ? 1 : 0) << clip;
        // Close what opened, so that the next case plays on the play screen.
        for (ShowPopUP* p : {game()->dialogs.views.GameInfo, game()->dialogs.views.GameSettings,
                             game()->tips.views.Tips, game()->dialogs.views.ExitGamePopup})
            if (p->object()->activeSelf()) p->close();
        driver->run(0.6f);
    }
}

TEST_F(GameSceneFixture, LeavingThroughTheExitQuestionSavesOnce)
{
    start();
    showPlay();
    enter(u"NOTA");
    driver->run(1.5f);  // the word's own save
    // Each save that counts here leaves one such line in the log. Taking the number after the
    // word's own save leaves only the saves made on leaving.
    const int before = s.log.countContaining("HI-SCORE!!!");
    game()->dialogs.ShowPopupEXIT();
    driver->run(0.6f);
    driver->press(find("ExitGamePopupConfirm"));
    EXPECT_EQ(s.system.quitCalls, 1);
    EXPECT_TRUE(driver->engine().quitRequested());
    // Follows the confirmed exit question, which has already saved, so this second way of quitting
    // must not save again: the count may rise by one in all.
    driver->engine().quit();  // the desktop loop's own quit when the system quit arrives
    EXPECT_EQ(s.log.countContaining("HI-SCORE!!!") - before, 1);
    EXPECT_EQ(save->loadInt("todayScore"), 4);
}

TEST_F(GameSceneFixture, EscapeAndEnterCloseTheDialogs)
{
    start();
    HouseInScene ads(s, driver->engine());
    showPlay();
    Engine& e = driver->engine();
    // Keys are taken in at the next frame. The time also covers the closing movement, so a dialog
    // that a key closes is hidden when this returns.
    auto key = [&](Key k) {
        e.keyDown(k);
        driver->run(0.3f);
    };
    struct Case {
        const char* popup;
        std::function<void()> open;
        bool enterCloses;  // the dialog's only control closes it
    };
    // Dialogs with a single way on close with Enter. Those that ask the player to choose must not
    // take Enter as an answer, so they stay open and are closed with Escape.
    const std::vector<Case> cases{
        {"GameInfo", [&] { game()->dialogs.ShowGameInfo(); }, true},
        {"YesterdayWords", [&] { game()->dialogs.ShowYesterdayWords(); }, true},
        {"Congrats", [&] { game()->dialogs.ShowGameCompleted(); }, true},
        {"NewWordTIPS", [&] { game()->tips.views.NewWordTIPS->open(); }, true},
        {"NewWord", [&] { game()->videos.ShowPopUpNewWord(); }, true},
        {"Tips", [&] { game()->tips.ShowPopUpTIPS(); }, false},
        {"RewardedADS", [&] { game()->videos.ShowPopupRewADS(); }, false},
        {"RewardedADS_TIPS", [&] { game()->videos.ShowPopupRewADS_TIPS(); }, false},
        {"GameSettings", [&] { game()->dialogs.ShowPause(); }, false},
        {"ExitGamePopup", [&] { game()->dialogs.ShowPopupEXIT(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        c.open();
        driver->run(0.6f);
        ASSERT_TRUE(activeSelf(c.popup));
        key(Key::Enter);
        // Both directions are tested: Enter has to close the first group and leave the second one
        // open.
        EXPECT_EQ(activeSelf(c.popup), !c.enterCloses) << "Enter";
        if (activeSelf(c.popup)) {
            key(Key::Escape);
            EXPECT_FALSE(activeSelf(c.popup)) << "Escape";
        }
        // Without a dialog Escape opens the exit question, so the key that closes a dialog must
        // not go on to do that as well.
        EXPECT_FALSE(activeSelf("ExitGamePopup")) << "the key only closed the dialog";
        EXPECT_FALSE(game()->dialogs.Paused);
        EXPECT_EQ(game()->score.aciertos, 0) << "Enter checked no word";
    }

    // Two dialogs: Escape closes the one on top, then the one under it, and a quick
    // second press does not fall on the one already closing.
    game()->dialogs.ShowPause();
    driver->run(0.6f);
    game()->dialogs.ShowPopupEXIT();
    driver->run(0.6f);
    e.keyDown(Key::Escape);
    // Only one frame apart, so the upper dialog is still leaving when the second key comes. That
    // key has to go to the settings underneath.
    driver->step();
    e.keyDown(Key::Escape);
    driver->run(0.3f);
    EXPECT_FALSE(activeSelf("ExitGamePopup"));
    EXPECT_FALSE(activeSelf("GameSettings"));

    // An advert on show keeps Escape from asking to leave behind it.
    ads.house.showInterstitial([] {});
    driver->step();
    key(Key::Escape);
    EXPECT_FALSE(activeSelf("ExitGamePopup"));
}

// The player's days on the profile --------------------------------------------------------

namespace {

// Passes everything on to the real file, and ends the process at once when the day's row
// of the history is written, as a kill at that instant would.
class DiesAtTheDayRow : public SaveFile {
public:
    // Keeps a reference, so the real file has to outlive this object.
    explicit DiesAtTheDayRow(SaveFile& inner) : inner_(inner) {}
    bool exists(const std::string& k) override { return inner_.exists(k); }
    void deleteKey(const std::string& k) override { inner_.deleteKey(k); }
    void saveBool(const std::string& k, bool v) override { inner_.saveBool(k, v); }
    void saveInt(const std::string& k, std::int32_t v) override { inner_.saveInt(k, v); }
    void saveString(const std::string& k, const std::u16string& v) override { inner_.saveString(k, v); }
    void saveIntArray(const std::string& k, const IntArray& v) override { inner_.saveIntArray(k, v); }
    bool loadBool(const std::string& k, bool d) override { return inner_.loadBool(k, d); }
    std::int32_t loadInt(const std::string& k, std::int32_t d) override { return inner_.loadInt(k, d); }
    std::u16string loadString(const std::string& k, const std::u16string& d) override { return inner_.loadString(k, d); }
    IntArray loadIntArray(const std::string& k, const IntArray& d) override { return inner_.loadIntArray(k, d); }
    // _exit ends the process without destructors or clean-up, so a transaction still open is not
    // closed in an orderly way. The exit status 0 tells the parent process that this point was
    // reached.
    void saveDayResult(const DayResult&) override { _exit(0); }
    std::vector<DayResult> loadDayResults() override { return inner_.loadDayResults(); }
    // The writes passed in call back into this wrapper, which passes them on, so they run inside
    // the real file's transaction up to the moment of the exit.
    void transaction(const std::function<void()>& writes) override { inner_.transaction(writes); }

private:
    SaveFile& inner_;
};

}  // namespace

TEST_F(GameSceneFixture, AFoundWordWritesTodaysRowOfTheHistoryInTheSameSave)
{
    start();
    showPlay();
    enter(u"CANTERO");
    enter(u"NOTA");
    // The date, two words found of ten, 47 + 4 = 51 points, rank 2, and the main word found. With
    // ten words a rank takes one word, so two words make APRENDIZ.
    const std::vector<DayResult> expected = {{"20240315", 2, 10, 51, 2, true}};
    EXPECT_EQ(save->loadDayResults(), expected) << "the row is saved with the word, at its verdict";
    driver->run(1.5f);
    EXPECT_EQ(save->loadDayResults(), expected);
    // The profile's figures are read without going to its screen, so they have to be up to date as
    // soon as the word is saved.
    EXPECT_EQ(text("streakTXT"), u"1");
    EXPECT_EQ(text("daysPlayedTXT"), u"1");
    EXPECT_EQ(text("bestRankTXT"), u"APRENDIZ");
    EXPECT_EQ(text("mainWordsTXT"), u"1");
    EXPECT_EQ(text("dayDetailTXT"), u"15 MAR: 2 de 10 palabras, APRENDIZ");
}

TEST_F(GameSceneFixture, AKillAtTheHistorysRowLeavesTheWordUnsavedToo)
{
    // The kill needs a process of its own, or it would end the test run. The child plays until the
    // day's row is written, and the parent looks at what was left in the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DiesAtTheDayRow dying(*save);
        // The child's copy of the services is changed; the parent's own, in its separate memory,
        // stays as it was.
        s.services.save = &dying;
        start();
        showPlay();
        enter(u"NOTA");
        driver->run(1.5f);
        // Reached only if the row was not written. Any status other than 0 keeps the parent from
        // taking an untouched file for a successful test.
        _exit(3);  // the save did not reach the day's row
    }
    int status = 0;
    waitpid(child, &status, 0);
    // First that the child ended by exiting, not by a signal, since only then does its status mean
    // anything.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save never wrote the day's row";
    // Opened anew on the same folder, as the game would do after being killed.
    SqliteSaveFile after(folder->str(), &s.log);
    EXPECT_TRUE(after.loadDayResults().empty());
    // The flags and the score written at the start are there, all zero, and nothing of NOTA is:
    // the flag, the points and the history row are kept or lost together.
    EXPECT_EQ(after.loadIntArray("aciertos", {}), IntArray(10, 0)) << "the word's flag went with the row";
    EXPECT_EQ(after.loadInt("todayScore", -1), 0);
}

TEST_F(GameSceneFixture, TwoDaysAcrossAMidnightMakeAStreakOfTwoThatARestartKeeps)
{
    // The record for the second day has to be there before midnight, because the scene loads it by
    // itself.
    s.db.put("DAYS", "20230316", dayRecord("CANTERO", "T", "CONCENTRA,NOTA,TREN,TACÓN,CANTO,RECTA,TORO,ENCANTO,CONTAR"));
    s.calendar.set(2024, 3, 15, 23, 59, 50);
    start();
    showPlay();
    enter(u"NOTA");
    driver->run(1.5f);
    // The clock runs on to midnight; the scene reloads for the new day.
    for (int i = 0; i < 200 && !shown("NewDay"); ++i) {
        s.calendar.advanceSeconds(0.05);
        driver->step();
    }
    ASSERT_TRUE(shown("NewDay"));
    // Five more seconds take the clock over midnight and give the scene time to begin its reload,
    // before the wait for the new cover to go.
    for (int i = 0; i < 100; ++i) {
        s.calendar.advanceSeconds(0.05);
        driver->step();
    }
    ASSERT_TRUE(driver->runUntil([this] { return !find("fadeScreen")->activeSelf(); }, 20.0f));
    EXPECT_EQ(text("streakTXT"), u"1") << "yesterday's word keeps the streak while today has none";
    driver->run(2.0f);
    EXPECT_TRUE(shown("DaySummary")) << "the new day starts with yesterday's summary";
    showPlay();
    enter(u"TREN");
    driver->run(1.5f);
    driver->press(find("Button Profile"));
    driver->run(0.5f);
    EXPECT_EQ(text("streakTXT"), u"2");
    EXPECT_EQ(text("bestStreakTXT"), u"2");
    EXPECT_EQ(text("daysPlayedTXT"), u"2");
    // Neither day's main word was found, and one word of ten gives rank 1 on both days.
    EXPECT_TRUE(s.log.has("Statistics: days played 2, streak 2, best streak 2, best rank 1, main words 0"));

    // A restart two days later: the streak is over, the best stays.
    s.calendar.set(2024, 3, 18, 12, 0, 0);
    s.db.put("DAYS", "20230318", dayRecord("CANTERO", "T", "CONCENTRA,NOTA,TREN,TACÓN,CANTO,RECTA,TORO,ENCANTO,CONTAR"));
    driver.reset();
    save.reset();
    // Opens the same folder again as a restart would. freshProgress() would not do here, since it
    // begins with an empty folder.
    save = std::make_unique<SqliteSaveFile>(folder->str(), &s.log);
    s.services.save = save.get();
    start();
    EXPECT_EQ(text("streakTXT"), u"0");
    EXPECT_EQ(text("bestStreakTXT"), u"2");
    EXPECT_EQ(text("daysPlayedTXT"), u"2");
}

// A player on 28 February, 29 February and 1 March 2024, on the bundled days and ICU's
// calendar, finds each day's main word and its third word. The next day's list of
// yesterday is that day's own, with those two finds marked: on 1 March, 29 February's
// (the list that 1 March's document carries is 28 February's).
TEST_F(GameSceneFixture, AroundTheLeapDayYesterdaysListIsTheDayBeforesWithItsFinds)
{
    test::PinnedIcuCalendar calendar;
    // Replaces the doubles' calendar with one that runs real calendar rules, so that the day
    // before and the day after are worked out across the leap day.
    s.services.calendar = &calendar;
    const char* const keys[] = {"20230228", "20230229", "20230301"};
    for (const char* key : keys) s.db.put("DAYS", key, test::bundledDay(key).toDocument());
    // An index into the full list, where 0 is the main word. In yesterday's list, which leaves the
    // main word out, the same word is row 1.
    constexpr std::size_t kFound = 2;  // besides the main word
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(keys[d]);
        // Gives the last two days of February and then the first of March. The save file is kept
        // between the rounds, so each one sees the finds of the round before.
        calendar.pinned = {2024, d < 2 ? 2 : 3, d < 2 ? 28 + d : 1, 11, 0, 0};
        start();
        if (d > 0) {
            const DayData before = test::bundledDay(keys[d - 1]);
            // The summary of the day before may open by itself at this start and would lie over
            // the tabs, so it is closed if it is there.
            if (shown("DaySummary")) driver->press(find("DaySummaryClose"));
            driver->run(0.5f);
            driver->press(find("Button Words"));
            driver->run(0.6f);
            driver->press(find("YesterdayButton"));
            driver->run(0.8f);
            ASSERT_TRUE(shown("YesterdayWords"));
            std::u16string mainWord = text("mainW");
            // The main word is shown with colour tags for the centre letter; without them it can
            // be compared with the record.
            mainWord = replaceAll(replaceAll(mainWord, u"<color=#EB284B>", u""), u"</color>", u"");
            EXPECT_EQ(mainWord, before.MAINWORD);
            const std::vector<std::u16string> listed = split(before.DICCIO, u',');
            SceneObject* content = find("YesterdayContent");
            ASSERT_NE(content, nullptr);
            ASSERT_EQ(content->childCount(), listed.size());
            // Only the row of the one ordinary word found the day before may have the name of a
            // found row. The words are compared as listed, with their accents.
            for (std::size_t i = 0; i < listed.size(); ++i) {
                EXPECT_EQ(row("YesterdayContent", i), listed[i]) << i;
                // Row i is word i + 1 of that day's list.
                SceneObject* r = content->child(i);
                EXPECT_EQ(r ? r->name : "(none)", i + 1 == kFound ? "YesterdayFoundRow" : "YesterdayRow")
                    << toUtf8(listed[i]);
            }
            driver->engine().keyDown(Key::Escape);
            driver->run(0.8f);
        }
        ASSERT_EQ(game()->parseWords->dayWord(), test::bundledDay(keys[d]).MAINWORD);
        showPlay();
        // The folded forms, which are what the tiles can type. Copied, because the next round
        // replaces the controller.
        const std::vector<std::u16string> words = *game()->pad.diccionario;
        enter(words[0]);
        driver->run(0.3f);
        enter(words[kFound]);
        driver->run(1.5f);
        EXPECT_EQ(game()->score.aciertos, 2) << toUtf8(words[kFound]) << ": " << toUtf8(text("voidMsg"));
    }
}

TEST_F(GameSceneFixture, TheRankLineOpensTheLadderOfTodaysList)
{
    start();
    showPlay();
    // Two words on a list of ten are two ranks up, which puts the player at rank 2.
    enter(u"NOTA");
    enter(u"TREN");
    driver->run(0.2f);
    driver->tap(find("levels"));
    driver->run(0.8f);
    ASSERT_TRUE(shown("RankLadder"));
    // Ten words: one word a step, GENIO with all ten.
    EXPECT_EQ(text("RankName10"), u"GENIO");
    EXPECT_EQ(text("RankNeeds10"), u"10 palabras");
    EXPECT_EQ(text("RankNeeds1"), u"1 palabra");
    EXPECT_EQ(text("RankNeeds0"), u"0 palabras");
    // Eleven ranks, 0 to 10. Only the player's own row may be marked.
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(activeSelf("RankMark" + std::to_string(r)), r == 2) << "the player is at APRENDIZ, rank " << r;
    EXPECT_EQ(text("RankNext"), u"Te falta 1 palabra para PROMEDIO.");
    // Keyboard play waits while the ladder is up.
    driver->engine().textInput(u"c");
    driver->step();
    EXPECT_EQ(text("theWord"), u"");
    // Escape closes it, as its close control does, and asks nothing more.
    driver->engine().keyDown(Key::Escape);
    driver->run(0.5f);
    EXPECT_FALSE(shown("RankLadder"));
    EXPECT_FALSE(shown("ExitGamePopup"));
}

TEST_F(GameSceneFixture, AFoundWordOfTodaysListOffersItsMeaningAndAnUnfoundOneNothing)
{
    start();
    showPlay();
    enter(u"TACON");  // listed as TACÓN, word 4
    driver->press(find("Button Words"));
    driver->run(0.6f);
    // An unfound word has to stay secret, so a tap on its row must open nothing at all.
    driver->tap(find("WordsContent")->child(5));  // CANTO, not found
    driver->run(0.6f);
    EXPECT_FALSE(shown("Meaning"));
    driver->tap(find("WordsContent")->child(4));
    driver->run(0.6f);
    ASSERT_TRUE(shown("Meaning"));
    EXPECT_EQ(text("MeaningText"), u"¿Quieres ver qué significa TACÓN en el diccionario de la RAE?");
    driver->press(find("MeaningConfirm"));
    driver->run(0.5f);
    EXPECT_FALSE(shown("Meaning"));
    // The word goes into the address in lower case and with its accent: ó is the two bytes C3 B3
    // in UTF-8, each written as a percent code. The folded form would ask for a different word.
    EXPECT_EQ(s.links.opened, std::vector<std::string>{"https://dle.rae.es/tac%C3%B3n"});
}

TEST_F(GameSceneFixture, YesterdaysFoundWordsAndTheRevealedWordOfferTheirMeaning)
{
    // Yesterday (14 March) SOLAR, the second of its list, was found.
    save->saveString("newDay", u"20240314");
    // Saved under yesterday's date, so the start takes them over as yesterday's flags. The order
    // is ALUMNOS, SALUD, SOLAR, LUNA: index 2 is SOLAR, which is row 1 of the list that leaves the
    // main word out.
    save->saveIntArray("aciertos", {0, 0, 1, 0});
    save->saveIntArray("aciertosAYER", {0});
    save->saveString("yesterday", u"20240313");
    start();
    driver->press(find("Button Words"));
    driver->run(0.6f);
    driver->press(find("YesterdayButton"));
    driver->run(0.8f);
    driver->tap(find("YesterdayContent")->child(0));  // SALUD, not found
    driver->run(0.6f);
    EXPECT_FALSE(shown("Meaning"));
    driver->tap(find("YesterdayContent")->child(1));
    driver->run(0.6f);
    ASSERT_TRUE(shown("Meaning"));
    EXPECT_EQ(text("MeaningText"), u"¿Quieres ver qué significa SOLAR en el diccionario de la RAE?");
    // Declining has to close the question and open no page.
    driver->press(find("MeaningDismiss"));
    driver->run(0.5f);
    EXPECT_TRUE(s.links.opened.empty());

    // The word a video reveals is shown folded; its meaning is asked with its accent.
    game()->videos.views.newWordTxt->setText(u"TACON");
    game()->videos.ShowPopUpNewWord();
    driver->run(0.6f);
    driver->press(find("NewWordMeaning"));
    driver->run(0.6f);
    driver->press(find("MeaningConfirm"));
    EXPECT_EQ(s.links.opened, std::vector<std::string>{"https://dle.rae.es/tac%C3%B3n"});
}

TEST_F(GameSceneFixture, TheHintGridOfTheWordsScreenCountsWhatIsLeftAndShowsNoWord)
{
    start();
    showPlay();
    enter(u"CANTERO");
    enter(u"NOTA");
    driver->press(find("Button Words"));
    driver->run(0.6f);
    driver->tap(find("HintGridButton"));
    driver->run(0.8f);
    ASSERT_TRUE(shown("HintGrid"));
    // Left: CONCENTRA, TREN, TACON, CANTO, RECTA, TORO, ENCANTO, CONTAR.
    const std::vector<std::vector<std::u16string>> expected = {
        {u"L/N", u"4", u"5", u"6", u"7", u"9", u"Σ"},
        {u"C", u"·", u"1", u"1", u"·", u"1", u"3"},
        {u"E", u"·", u"·", u"·", u"1", u"·", u"1"},
        {u"R", u"·", u"1", u"·", u"·", u"·", u"1"},
        {u"T", u"2", u"1", u"·", u"·", u"·", u"3"},
    };
    for (std::size_t r = 0; r < expected.size(); ++r) {
        // The last cell is left to the line below: sums sit in a column with the fixed number 12,
        // however many lengths are in use. The row of sums likewise has the fixed number 8.
        for (std::size_t c = 0; c + 1 < expected[r].size(); ++c)
            EXPECT_EQ(text("Hint" + std::to_string(r) + "_" + std::to_string(c)), expected[r][c]) << r << "," << c;
        EXPECT_EQ(text("Hint" + std::to_string(r) + "_12"), expected[r].back()) << r;
    }
    EXPECT_EQ(text("Hint8_0"), u"Σ");
    EXPECT_EQ(text("Hint8_12"), u"8");
    EXPECT_FALSE(shown("Hint5_0")) << "four letters, four rows";
    // Counts by the first two letters, again eight words in all. The non-breaking space holds a
    // beginning and its number together, so a line can break only between pairs.
    EXPECT_EQ(text("HintBeginnings"), u"CA\u00A01   CO\u00A02   EN\u00A01   RE\u00A01   TA\u00A01   TO\u00A01   TR\u00A01");
    // No label of the grid shows a word of the day.
    std::function<void(SceneObject*)> noWord = [&](SceneObject* o) {
        if (o->label()) {
            for (const std::u16string& w : game()->parseWords->words()) {
                EXPECT_EQ(o->label()->text.find(w), std::u16string::npos) << toUtf8(o->label()->text);
            }
        }
        for (const auto& child : o->children()) noWord(child.get());
    };
    noWord(find("HintGridBox"));
    driver->press(find("HintGridClose"));
    driver->run(0.5f);
    EXPECT_FALSE(shown("HintGrid"));
}

TEST_F(GameSceneFixture, EveryPopupAndHouseAdvertFollowsTheDarkPalette)
{
    savedTheme(false);  // the dark palette
    start();
    HouseInScene ads(s, driver->engine());
    // The game's adverts are there before its scene; these came after its start.
    game()->palette.DarkModeONOFF(game()->savegame->DarkActive);
    driver->run(1.5f);
    const Color light = Color::bytes(255, 255, 255);
    const char* const boxes[] = {"GameInfoBox",    "GameSettingsBox",     "YesterdayWordsBox", "CongratsBox",
                                 "RewardedADSBox", "RewardedADS_TIPSBox", "NewDayBox",         "ExitGamePopupBox",
                                 "NewWordBox",     "NewWordTIPSBox",      "TipsBox",           "RankLadderBox",
                                 "HintGridBox",    "DaySummaryBox",       "MeaningBox"};
    Color dark{};
    // The first box supplies the colour that the others are compared with, so the information
    // popup has to stay first in the list. It is itself only required to differ from white.
    for (const char* box : boxes) {
        SCOPED_TRACE(box);
        const Color c = find(box)->image()->color;
        EXPECT_NE(c, light);
        if (box == boxes[0]) dark = c;
        // Yesterday's words have a dark colour of their own in the palette table.
        if (std::string(box) != "YesterdayWordsBox") {
            EXPECT_EQ(c, dark) << "in the palette's popup colour";
        }
    }
    // The texts on them are the palette's body text, not dark ink on a dark box: those of
    // the message popups, and those of the ladder, the hint grid and the day summary that
    // lie on the box itself.
    showPlay();
    driver->tap(find("levels"));
    driver->run(0.8f);
    ASSERT_TRUE(shown("RankLadder"));
    // Inside this loop the name text stands for the loop variable and hides the fixture's helper,
    // so labels are read through find().
    for (const char* text : {"CongratsText", "ExitGamePopupText", "NewWordTIPSText", "RewardedADSText", "TipsText",
                             "RankName10", "RankNeeds10", "RankName1", "RankNeeds1", "RankNext",
                             "HintBeginningsTitle", "HintBeginnings", "SummaryWords", "SummaryPoints", "SummaryRank",
                             "SummaryMainWord", "SummaryStreak"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(find(text)->label()->color, game()->palette.views.insTXT[0]->color);
    }
    // The player's row lies on its light mark, and the summary's heading is a heading.
    ASSERT_TRUE(activeSelf("RankMark0"));
    EXPECT_EQ(find("RankName0")->label()->color, Color::bytes(40, 40, 40));
    EXPECT_EQ(find("SummaryDay")->label()->color, game()->palette.views.statsTXT->color);
    driver->press(find("RankLadderClose"));
    driver->run(0.5f);
    // The house panels take the same colours.
    ads.house.showInterstitial([] {});
    driver->step();
    EXPECT_EQ(ads.house.interstitial()->find("HouseInterstitialCard")->image()->color, dark);
    EXPECT_EQ(ads.house.interstitial()->find("HouseInterstitialBodyText")->label()->color,
              game()->palette.views.insTXT[0]->color);
    driver->press(ads.house.interstitial()->find(HouseAdverts::kInterstitialCloseName));
    // Gives the closed advert time to leave and the next one time to load.
    driver->run(2.5f);
    ads.house.showRewarded([](bool) {});
    driver->step();
    EXPECT_EQ(ads.house.rewarded()->find("HouseRewardedCard")->image()->color, dark);

    // And back to the light palette.
    game()->palette.DarkModeONOFF(true);
    EXPECT_EQ(find("CongratsBox")->image()->color, light);
    EXPECT_EQ(ads.house.rewarded()->find("HouseRewardedCard")->image()->color, light);
}

// WCAG's contrast ratio of two opaque colours.
static double contrast(Color a, Color b)
{
    // Turns a colour channel from 0 to 1 into linear light by the sRGB curve, which is a straight
    // line near black and a power above it.
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto luminance = [&](Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); };
    const double x = luminance(a), y = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal colours to 21 for black and white. Alpha is ignored, hence the limit
    // to opaque colours.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST_F(GameSceneFixture, TheTextsOfOurOwnPanelsAndLinesReadInEveryPalette)
{
    // The three ways the scene can be coloured, with the contrast asked of each.
    struct Palette {
        const char* name;
        bool light, highContrast;
        double least;  // the contrast every text reaches
    };
    // Each text and the surface that lies under it.
    const std::pair<const char*, const char*> texts[] = {
        {"RankName2", "RankMark2"},       {"RankNeeds2", "RankMark2"},     {"RankName0", "RankLadderBox"},
        {"RankNeeds9", "RankLadderBox"},  {"RankNext", "RankLadderBox"},   {"Hint0_0", "HintTable"},
        {"Hint1_1", "HintTable"},         {"HintBeginningsTitle", "HintGridBox"},
        {"HintBeginnings", "HintGridBox"}, {"SummaryDay", "DaySummaryBox"}, {"SummaryWords", "DaySummaryBox"},
        {"SummaryPoints", "DaySummaryBox"}, {"SummaryRank", "DaySummaryBox"}, {"SummaryMainWord", "DaySummaryBox"},
        {"SummaryStreak", "DaySummaryBox"}, {"SummaryMissedTitle", "DaySummaryBox"}, {"SummaryMissed", "DaySummaryBox"},
        {"RankDotsLegendLow", "GameInfoBox"}, {"RankDotsLegendText", "GameInfoBox"}, {"PlayPoints", "PLAYFill"},
        {"NextRankTXT", "PLAYFill"},
    };
    // The dark palette's own popup colours (the information popup's lines on its box) give
    // 3.4:1; the light and high-contrast palettes reach 4.5:1.
    for (const Palette& palette : {Palette{"light", true, false, 4.5}, Palette{"dark", false, false, 3.3},
                                   Palette{"high contrast", true, true, 4.5}}) {
        SCOPED_TRACE(palette.name);
        freshProgress();
        savedTheme(palette.light);
        // High contrast has a key of its own next to the theme's, so both are written before the
        // start. It is combined with the light theme here.
        save->saveBool(HighContrast::kKey, palette.highContrast);
        start();
        showPlay();
        enter(u"NOTA");
        // Rank 2 puts the mark under the texts RankName2 and RankNeeds2, which the table pairs
        // with it. With a different number of words those pairs would be measured against a mark
        // that is not shown.
        enter(u"TREN");  // APRENDIZ, rank 2
        driver->tap(find("levels"));
        driver->run(0.8f);
        ASSERT_TRUE(shown("RankLadder"));
        ASSERT_TRUE(activeSelf("RankMark2"));
        for (const auto& [text, surface] : texts) {
            SCOPED_TRACE(text);
            // The other panels stay closed and are measured all the same, since colours are set on
            // them whether or not they are open.
            EXPECT_GE(contrast(find(text)->label()->color, find(surface)->image()->color), palette.least);
        }
    }
}

TEST_F(GameSceneFixture, TheDaySummaryFollowsTheCompletedDayAndYesterdaysComesOnceTheDayAfter)
{
    // Yesterday's row: five words of forty, with the main word.
    save->saveDayResult({"20240314", 5, 40, 60, 1, true});
    start();
    driver->run(2.0f);
    ASSERT_TRUE(shown("DaySummary")) << "the first start after a day played shows that day";
    EXPECT_EQ(text("SummaryDay"), u"AYER");
    EXPECT_EQ(text("SummaryWords"), u"5 de 40 palabras");
    EXPECT_EQ(text("SummaryPoints"), u"60 puntos");
    EXPECT_EQ(text("SummaryRank"), u"PRINCIPIANTE");
    EXPECT_EQ(text("SummaryMainWord"), u"Palabra del día: encontrada");
    EXPECT_EQ(text("SummaryStreak"), u"Racha: 1 día");
    driver->press(find("DaySummaryClose"));
    driver->run(0.5f);
    EXPECT_FALSE(shown("DaySummary"));

    // Another start of the same date does not show it again.
    start();
    driver->run(2.0f);
    EXPECT_FALSE(shown("DaySummary"));

    // Completing today: the congratulations, then today's summary, however they are closed.
    savedToday({0, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    start();
    showPlay();
    enter(u"CANTERO");
    driver->run(0.8f);
    ASSERT_TRUE(shown("Congrats"));
    // Closes the congratulations by key, not by their button: today's summary must follow either
    // way.
    driver->engine().keyDown(Key::Escape);
    driver->run(0.8f);
    ASSERT_TRUE(shown("DaySummary"));
    EXPECT_EQ(text("SummaryDay"), u"HOY");
    EXPECT_EQ(text("SummaryWords"), u"10 de 10 palabras");
    EXPECT_EQ(text("SummaryPoints"), u"47 puntos");
    EXPECT_EQ(text("SummaryRank"), u"GENIO");
    // Yesterday's stored row and today's finds are two days in a row.
    EXPECT_EQ(text("SummaryStreak"), u"Racha: 2 días");
    EXPECT_EQ(text("SummaryMissedTitle"), u"¡NO TE FALTÓ NINGUNA!");
    EXPECT_EQ(text("SummaryMissed"), u"");
    // Its share button shares as the profile's does.
    driver->press(find("SummaryShare"));
    driver->run(0.3f);
    EXPECT_EQ(s.share.requests.size(), 1u);
}

TEST_F(GameSceneFixture, TheHighContrastPaletteHasItsOwnKeyAndDeepensTheLightPalette)
{
    save->saveBool("dark", false);  // the dark palette chosen before
    start();
    const Color teal = Color::bytes(39, 190, 177);
    const Color deep = Color::bytes(0, 96, 90);
    EXPECT_EQ(find("TopBar")->image()->color, Color::bytes(36, 40, 36)) << "the dark palette's bar";
    // Goes through the settings as a player does. It turns the setting over from whatever it is,
    // so the first call switches it on and the second one off.
    auto flip = [&] {
        game()->dialogs.ShowPause();
        driver->run(0.6f);
        driver->press(find("ContrastRowSwitch"));
        game()->dialogs.ResumePause();
        driver->run(0.3f);
    };
    flip();
    EXPECT_TRUE(save->loadBool(HighContrast::kKey, false));
    // The default given here is the opposite of the expected value, so a missing key cannot pass
    // for a kept one. The line above does the same.
    EXPECT_FALSE(save->loadBool("dark", true)) << "the theme key keeps its meaning and its value";
    // The light palette, deepened: the page panels are light again, the teal deep.
    EXPECT_EQ(find("TopBar")->image()->color, deep);
    EXPECT_EQ(game()->palette.views.levelTXT->color, deep);
    EXPECT_EQ(find("PROFILEFill")->image()->color, Color::bytes(248, 251, 249));
    EXPECT_EQ(game()->score.views.theScore->color, Color::bytes(178, 0, 44));
    EXPECT_EQ(game()->palette.views.shareTXT->color, Color::bytes(255, 255, 255));
    // A later start keeps it; the theme switch under it changes nothing of it.
    start();
    EXPECT_EQ(find("TopBar")->image()->color, deep);
    // Here true means the light palette, in spite of the method's name. The change is stored, but
    // high contrast lies over it and the bar must not change.
    game()->savegame->setDark(true);
    EXPECT_EQ(find("TopBar")->image()->color, deep);
    // Off again: the chosen palette as it is now (light, set under it).
    flip();
    EXPECT_FALSE(save->loadBool(HighContrast::kKey, true));
    // The light colour, although the dark palette was in use before high contrast came on: the
    // choice made underneath in the meantime counts.
    EXPECT_EQ(find("TopBar")->image()->color, teal);
    EXPECT_EQ(game()->palette.views.levelTXT->color, teal);
    EXPECT_EQ(game()->score.views.theScore->color, Color::bytes(235, 40, 75));
}

// A hint is paid for: it stays readable in the tips menu until its word is found, across
// a close of its popup and a restart, and the buttons left close up around the middle.
TEST_F(GameSceneFixture, ARevealedHintStaysInTheTipsMenuUntilItsWordIsFound)
{
    start();
    showPlay();
    driver->press(find("TipsIcon"));
    driver->run(0.6f);
    driver->press(find("Owl02"));
    driver->run(0.3f);
    ASSERT_TRUE(activeSelf("NewWordTIPS"));
    // Kept as the text to find again in the menu, both after the close and after the restart.
    const std::u16string hint = text("nwTips_TXT");
    std::string logged;
    for (auto& l : s.log.lines)
        if (l.text.rfind("WORD: ", 0) == 0) logged = l.text.substr(6);
    const std::u16string word = fromUtf8(logged);
    driver->press(find("NewWordTIPSClose"));
    driver->run(0.5f);

    auto reopen = [this] {
        // Opens the menu again each time, because what it shows is settled by the state at its
        // opening.
        driver->press(find("TipsIcon"));
        driver->run(0.6f);
        ASSERT_TRUE(activeSelf("Tips"));
    };
    auto expectHintShown = [this, &hint] {
        EXPECT_TRUE(activeSelf("TipsHint1"));
        EXPECT_EQ(text("TipsHint1"), hint);
        EXPECT_FALSE(activeSelf("TipsHint2"));
        EXPECT_FALSE(activeSelf("Owl02"));
        const float x1 = find("Owl01")->rect.anchoredPosition.x, x3 = find("Owl03")->rect.anchoredPosition.x;
        // Positions are measured from the middle, so two buttons placed evenly have opposite
        // values. The limit on their distance shows that the gap of the spent button has been
        // closed.
        EXPECT_FLOAT_EQ(x1, -x3) << "the two buttons left sit either side of the middle";
        EXPECT_LT(x3 - x1, 520.0f) << "and close up";
    };
    reopen();
    expectHintShown();
    driver->press(find("TipsClose"));
    driver->run(0.5f);

    start();  // a restart
    showPlay();
    reopen();
    expectHintShown();
    driver->press(find("TipsClose"));
    driver->run(0.5f);

    // The word from the log is in the form the tiles can type, so it can be entered like any
    // other.
    enter(word);
    driver->run(1.5f);
    ASSERT_EQ(game()->score.aciertos, 1);
    reopen();
    EXPECT_FALSE(activeSelf("TipsHint1")) << "its word is found";
}

// An interstitial that falls due while a finger is on a control waits for the release: the
// press still runs its action, and the advert shows over what it opened.
TEST_F(GameSceneFixture, AnInterstitialDueDuringAPressShowsOverItsActionAndTheHouseAdvertInvitesToPlay)
{
    start();
    HouseInScene ads(s, driver->engine());
    driver->press(find("Button Words"));
    driver->run(1.5f);  // the interstitial is ready
    TimeNextDay* countdown = find("TimeNextDay")->getComponent<TimeNextDay>();
    ASSERT_NE(countdown, nullptr);
    // Moves the counter past its limit instead of waiting for the time to go by.
    countdown->timer = countdown->adsEverySeconds + 1.0f;  // falls due in the next frame

    Engine& e = driver->engine();
    const Rect r = e.rectOf(*find("HintGridButton"));
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Held down over a frame in which the advert is due. Had it appeared now, the release would
    // have fallen on the advert and the button's action would have been lost.
    e.pointerDown(centre);
    driver->step();
    EXPECT_EQ(ads.house.interstitial(), nullptr) << "not while the finger is down";
    e.pointerUp(centre);
    // A single frame serves both: it finishes the press and lets the waiting advert appear.
    driver->step();
    ASSERT_NE(ads.house.interstitial(), nullptr) << "the advert shows once the press is over";
    driver->run(0.6f);
    EXPECT_TRUE(activeSelf("HintGrid")) << "and the press opened its dialog";

    SceneObject* body = ads.house.interstitial()->find("HouseInterstitialBodyText");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->label()->text.find(u"mañana"), std::u16string::npos) << "it invites to play today";
    driver->press(ads.house.interstitial()->find(HouseAdverts::kInterstitialCloseName));
    driver->step();
    // Closing the advert uncovers the dialog that the press opened, which must not have been
    // closed along with it.
    EXPECT_TRUE(activeSelf("HintGrid"));
}

// A word checked while the message of the one before still shows gets its own full time:
// the earlier message's fade-out does not take the new one away.
TEST_F(GameSceneFixture, AMessageShownSoonAfterAnotherKeepsItsFullTime)
{
    start();
    showPlay();
    // Each gap lands at a different stage of the first message. The panel is shared, so an earlier
    // fade that went on running would dim or hide the second message.
    for (float gap : {0.5f, 0.9f, 1.1f}) {  // before, just before and during the first one's fade-out
        SCOPED_TRACE(gap);
        enter(u"TANO");
        driver->run(gap);
        enter(u"CANON");
        EXPECT_EQ(text("voidMsg"), u"- DEBE CONTENER LA LETRA CENTRAL -");
        driver->run(1.0f);
        EXPECT_TRUE(shown("voidGO"));
        EXPECT_GT(find("voidCanvas")->group()->alpha, 0.95f) << "still fully shown a second on";
        // Checked by opacity as well, since the panel could still be active while it was already
        // fading.
        driver->run(0.4f);
        EXPECT_FALSE(shown("voidGO"));
    }
}

// The dark palette reaches the whole screen: the page and its honeycomb, the bars, the word
// box and the controls, whose captions keep reading on their faces; the light one brings
// every one of them back.
TEST_F(GameSceneFixture, TheWholeScreenFollowsTheDarkPalette)
{
    savedTheme(false);
    start();
    showPlay();
    // Gets a colour's luminance out of its contrast with black. That contrast is (L + 0.05) /
    // 0.05, so multiplying by 0.05 and taking 0.05 away leaves L.
    auto luminance = [](Color c) { return contrast(c, Color::bytes(0, 0, 0)) * 0.05 - 0.05; };
    const char* surfaces[] = {"Backdrop", "TopBar", "TabBar", "wordsPopup", "SettingsButton", "InfoButton"};
    // Collects the hexagons of the page background by their shape, as they are not addressed by
    // name.
    auto cells = [this] {
        std::vector<SceneObject*> found;
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            if (o.image() && o.image()->shape == Shape::Hexagon) found.push_back(&o);
            for (const auto& c : o.children()) walk(*c);
        };
        walk(*find("Backdrop"));
        return found;
    };
    // Without this, the loops over the cells would pass on an empty list.
    ASSERT_FALSE(cells().empty());
    for (const char* name : surfaces) EXPECT_LT(luminance(find(name)->image()->color), 0.08) << name << " is dark";
    for (SceneObject* cell : cells()) EXPECT_LT(luminance(cell->image()->color), 0.08) << "a cell of the page";
    for (const char* name : {"SettingsButton", "InfoButton", "delPopup", "shufflePopup", "okPopup", "TipsIcon"}) {
        SceneObject* control = find(name);
        // The caption is the control's first child, and its ink is measured against the control's
        // own face.
        SceneObject* caption = control ? control->child(0) : nullptr;
        ASSERT_TRUE(caption && caption->label() && control->image()) << name;
        EXPECT_GE(contrast(caption->label()->color, control->image()->color), 4.5) << name;
    }
    EXPECT_GE(contrast(game()->pad.views.theWord->color, game()->pad.views.wordsPopup->image()->color), 4.5)
        << "the word line";

    // Selects the light palette in the running scene; the colours have to be back without a
    // restart or a frame.
    game()->savegame->setDark(true);
    EXPECT_EQ(find("Backdrop")->image()->color, Color::bytes(240, 243, 241));
    EXPECT_EQ(find("TopBar")->image()->color, Color::bytes(39, 190, 177));
    EXPECT_EQ(find("TabBar")->image()->color, Color::bytes(39, 190, 177));
    for (SceneObject* cell : cells()) EXPECT_EQ(cell->image()->color, Color::bytes(200, 222, 217));
    EXPECT_EQ(game()->pad.views.theWord->color, Color::bytes(40, 40, 40));
}

// Every control of every screen and dialog takes presses over a finger's width (44 CSS
// pixels on a phone 390 pixels wide: 122 canvas units) around its centre: a press that
// lands beside its drawn shape still reaches it, unless it lands on another control's own
// shape.
TEST_F(GameSceneFixture, EveryControlOfEveryScreenAndDialogHasAFingerSizedPressArea)
{
    start();
    Engine& e = driver->engine();
    // Half the required width less a margin of 4 units: 61 - 4 = 57 units out from the centre in
    // each direction.
    const float half = 122.0f / 2 - 4;
    auto controlsUnder = [](SceneObject& top) {
        std::vector<SceneObject*> found;
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            // Leaves out a hidden object along with all that is under it, so closed popups are not
            // tested while a screen is.
            if (!o.activeSelf()) return;
            if (o.clickable() || o.toggle()) found.push_back(&o);
            for (const auto& c : o.children()) walk(*c);
        };
        walk(top);
        return found;
    };
    auto check = [&](SceneObject& top, const std::string& where) {
        for (SceneObject* control : controlsUnder(top)) {
            const Rect r = e.rectOf(*control);
            if (r.w <= 0 || r.h <= 0) continue;
            const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
            // The centre and one point on each of the four sides. The outer points may lie beside
            // the drawn shape, which is where the wider press area has to take over.
            for (Vec2 d : {Vec2{0, 0}, Vec2{half, 0}, Vec2{-half, 0}, Vec2{0, half}, Vec2{0, -half}}) {
                const Vec2 p = c + d;
                SceneObject* hit = e.hitTest(p);
                // Where controls stand close together, the point may lie on a neighbour, and then
                // the neighbour rightly takes the press. Only its own rect excuses it, not its
                // widened area.
                const bool othersOwnShape = hit && hit != control && e.rectOf(*hit).contains(p);
                EXPECT_TRUE(hit == control || othersOwnShape)
                    << where << ": " << control->name << " at (" << d.x << ", " << d.y << ") from its centre reaches "
                    << (hit ? hit->name : std::string("nothing"));
            }
        }
    };
    for (const char* tab : {"Button Home", "Button Play", "Button Words", "Button Profile"}) {
        driver->press(find(tab));
        driver->run(0.6f);
        // Closed popups are inactive, so this covers the screen shown together with the bars. The
        // dialogs are then opened and tested one at a time.
        check(e.root(), tab);
    }
    const std::vector<ShowPopUP*> popups = allPopups();
    ASSERT_GT(popups.size(), 10u);
    for (ShowPopUP* popup : popups) {
        popup->open();
        driver->run(0.7f);
        check(*popup->object(), popup->object()->name);
        popup->close();
        driver->run(0.4f);
    }
}

// A typed letter that is none of the seven goes nowhere, and the player is told: the word
// line shakes and the message names the letter; the letters around it still count.
TEST_F(GameSceneFixture, ATypedLetterOffTheHoneycombShakesTheLineAndSaysSo)
{
    start();
    showPlay();
    Engine& e = driver->engine();
    // N and O are on the tiles and Z is not, with the bad letter in the middle so that input after
    // it is tested too.
    e.textInput(u"nzo");
    driver->step();
    EXPECT_EQ(text("theWord"), u"NO") << "the letters on the honeycomb are typed";
    EXPECT_TRUE(shown("voidGO"));
    EXPECT_EQ(text("voidMsg"), u"- LA Z NO ESTÁ EN EL PANAL -");
    driver->step();
    // The shake moves the word box sideways from its place at 0. It begins only with the frame
    // after the input.
    EXPECT_NE(find("wordsPopup")->rect.anchoredPosition.x, 0.0f) << "the word line shakes";
    driver->run(1.0f);
    EXPECT_EQ(find("wordsPopup")->rect.anchoredPosition.x, 0.0f) << "and comes back to its place";
    // A digit must not be typed either; the two letters stay as they are.
    e.textInput(u"1");
    driver->step();
    EXPECT_EQ(text("theWord"), u"NO");
}

// The high-contrast palette reaches the adverts: the banner under every dialog, the
// interstitial's title and its close button read at 4.5:1 and more.
TEST_F(GameSceneFixture, TheHighContrastPaletteReachesTheAdverts)
{
    save->saveBool(HighContrast::kKey, true);
    start();
    HouseInScene ads(s, driver->engine());
    // The adverts were created after the scene's start, so the palette has to be applied again to
    // reach them.
    game()->palette.DarkModeONOFF(game()->savegame->DarkActive);
    const Color white = Color::bytes(255, 255, 255);
    game()->dialogs.ShowGameInfo();
    // Time for the dialog to arrive, as the banner appears with it, and for the house adverts to
    // load.
    driver->run(1.5f);
    ASSERT_NE(ads.house.banner(), nullptr);
    const Color strip = ads.house.banner()->image()->color;
    EXPECT_GE(contrast(white, strip), 4.5) << "the banner's white text on its strip";

    Color titleInk{}, card{}, closeFace{};
    ads.house.showInterstitial([] {});
    SceneObject* panel = ads.house.interstitial();
    ASSERT_NE(panel, nullptr);
    titleInk = panel->find("HouseInterstitialTitleText")->label()->color;
    card = panel->find("HouseInterstitialCard")->image()->color;
    closeFace = panel->find(HouseAdverts::kInterstitialCloseName)->image()->color;
    EXPECT_GE(contrast(titleInk, card), 4.5) << "the interstitial's title";
    EXPECT_GE(contrast(white, closeFace), 4.5) << "its close button";
}

// In the page, which cannot close its tab, SALIR still saves, closes the question and
// the settings' row says what to do; a second SALIR saves again.
TEST_F(GameSceneFixture, LeavingAPageClosesTheQuestionSavesAndSaysWhatToDo)
{
    // Stands for a platform on which the quit request does not end the game, so play can go on
    // after it.
    s.system.closes = false;
    start();
    showPlay();
    enter(u"NOTA");
    driver->run(1.5f);
    // Twice, because the game lives on after the first confirmation and a later one has to save
    // again, once each time.
    for (int i = 1; i <= 2; ++i) {
        const int before = s.log.countContaining("HI-SCORE!!!");
        game()->dialogs.ShowPause();
        driver->run(0.6f);
        driver->press(find("ExitButton"));
        driver->run(0.6f);
        driver->press(find("ExitGamePopupConfirm"));
        driver->run(0.4f);
        EXPECT_EQ(s.log.countContaining("HI-SCORE!!!") - before, 1) << "the quit save, time " << i;
        EXPECT_FALSE(activeSelf("ExitGamePopup")) << "the question closes";
        EXPECT_EQ(text("ExitButtonText"), u"Puedes cerrar esta pestaña");
        // Closes the settings, which are still open under the question, so the second round can
        // open them from the start.
        game()->dialogs.ResumePause();
        driver->run(0.4f);
    }
    EXPECT_EQ(save->loadInt("todayScore"), 4);
}

// INICIO keeps its texts and, once a word is found, shows the player's day in the emblem's
// place; a press on it goes to JUGAR.
TEST_F(GameSceneFixture, HomeShowsThePlayersDayOnceAWordIsFoundAndLeadsToPlay)
{
    start();
    EXPECT_FALSE(activeSelf("HomeProgress"));
    EXPECT_TRUE(activeSelf("homeAnimHexa"));
    showPlay();
    enter(u"NOTA");
    driver->run(1.5f);
    driver->press(find("Button Home"));
    driver->run(0.3f);
    EXPECT_TRUE(shown("HomeProgress"));
    EXPECT_FALSE(activeSelf("homeAnimHexa"));
    // The rank's name is taken from the score object, so this checks how the line is put together
    // and not the rank itself.
    EXPECT_EQ(text("HomeProgressText"), u"LLEVAS 1 DE 10 · " + game()->score.rango + u" · JUGAR");
    EXPECT_EQ(text("HoyTXT"), u"HOY HAY");
    EXPECT_EQ(text("CuantasTXT"), u"¿CUÁNTAS ENCONTRARÁS?");
    driver->press(find("HomeProgress"));
    driver->run(0.3f);
    // Screens are numbered from 1 in tab order, which makes the play screen 2.
    EXPECT_EQ(game()->screens.activeSCR, 2);
    start();  // a restart with the word found
    EXPECT_TRUE(activeSelf("HomeProgress"));
}

TEST_F(GameSceneFixture, PlayShowsTodaysPointsBesideTheRankLineAndTheWordsToTheNextRank)
{
    start();
    showPlay();
    // Ten words: one word a rank.
    EXPECT_EQ(text("levels"), u"NOVATO (0/10)");
    EXPECT_EQ(text("PlayPoints"), u"0 PUNTOS");
    EXPECT_EQ(text("NextRankTXT"), u"FALTA 1 PALABRA PARA PRINCIPIANTE");
    enter(u"NOTA");
    driver->step();
    EXPECT_EQ(text("PlayPoints"), u"4 PUNTOS");
    EXPECT_EQ(text("NextRankTXT"), u"FALTA 1 PALABRA PARA APRENDIZ");
    enter(u"CONCENTRA");
    driver->step();
    // 4 points for NOTA and 29 for CONCENTRA. Points and ranks go separate ways: the long word is
    // worth far more and still counts as one word towards the next rank.
    EXPECT_EQ(text("PlayPoints"), u"33 PUNTOS");
    EXPECT_EQ(text("NextRankTXT"), u"FALTA 1 PALABRA PARA PROMEDIO");
    // A word a video gives scores nothing and still brings the next rank nearer.
    s.ads.rewardedReady = true;
    game()->videos.ShowRewADS();
    // Ends the video as watched in full, which reveals a third word: the points stay at 33 and the
    // next rank moves on by one.
    s.ads.finishRewarded(true);
    driver->run(0.5f);
    EXPECT_EQ(text("PlayPoints"), u"33 PUNTOS");
    EXPECT_EQ(text("NextRankTXT"), u"FALTA 1 PALABRA PARA BUENO");
    // A restart shows the day as it was left.
    driver->run(1.5f);
    start();
    EXPECT_EQ(text("PlayPoints"), u"33 PUNTOS");
    EXPECT_EQ(text("NextRankTXT"), u"FALTA 1 PALABRA PARA BUENO");
}

TEST_F(GameSceneFixture, TheHelpSaysWhatTheRankDotsAre)
{
    start();
    driver->press(find("InfoButton"));
    driver->run(0.8f);
    ASSERT_TRUE(shown("GameInfo"));
    // Ten dots between the lowest and the highest rank, as the rank line has them.
    ASSERT_TRUE(shown("RankDotsLegend"));
    int dots = 0;
    // Counts the children that have a picture and no text, which leaves out the legend's labels.
    // The number is compared with the real rank line so that the two cannot drift apart.
    for (const auto& child : find("RankDotsLegend")->children()) dots += child->image() && !child->label() ? 1 : 0;
    EXPECT_EQ(dots, static_cast<int>(game()->score.views.dots.size()));
    EXPECT_EQ(text("RankDotsLegendLow"), u"NOVATO");
    EXPECT_EQ(text("RankDotsLegendHigh"), u"GENIO");
    EXPECT_EQ(text("RankDotsLegendText"), u"Se enciende un punto por cada rango que subes.");
}

TEST_F(GameSceneFixture, TheSharePictureTellsTheDateTheRankAndFoundOfTotalAndNoWordOfTheDay)
{
    test::TempFolder cache;
    s.system.cache = cache.str();
    start();
    showPlay();
    enter(u"NOTA");
    enter(u"TREN");  // APRENDIZ, 8 points
    driver->run(1.5f);
    driver->press(find("Button Profile"));
    driver->run(0.3f);
    driver->press(find("ShareButton"));
    // The share screen is up only until the next frame, so all its texts and dots are read before
    // the step further down.
    ASSERT_TRUE(activeSelf("shareScreen"));
    // The picture's line and the text as they always were.
    EXPECT_EQ(text("scoreText"), u"¡Hoy llevo 8 puntos en Hexaletra!");
    EXPECT_EQ(text("ShareDate"), u"15 DE MARZO DE 2024");
    EXPECT_EQ(text("ShareRank"), u"APRENDIZ");
    EXPECT_EQ(text("ShareFound"), u"2 DE 10 PALABRAS");
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(activeSelf("ShareDot" + std::to_string(i)), i <= 2) << "dot " << i << " of APRENDIZ, rank 2";
    // Not one of the day's words, in any case, with or without its accents.
    std::vector<std::u16string> texts;
    std::function<void(const SceneObject&)> collect = [&](const SceneObject& o) {
        // Put into capitals so that a word written in small letters would be found as well.
        if (o.label()) texts.push_back(s.services.text->toUpper(o.label()->text));
        for (const auto& child : o.children()) collect(*child);
    };
    collect(*find("shareScreen"));
    for (const std::u16string& word : kDayWords)
        for (const std::u16string& shown : texts) EXPECT_EQ(shown.find(word), std::u16string::npos) << toUtf8(shown);
    driver->step();
    ASSERT_EQ(s.share.requests.size(), 1u);
    EXPECT_EQ(s.share.requests[0].text, u"¡He descubierto 2 palabras!  ¡Supérame si puedes! ;)");
}

TEST_F(GameSceneFixture, YesterdaysSummaryListsTheWordsMissedByYesterdaysOwnFlags)
{
    // Yesterday's list: ALUMNOS (its main word, flag 0), then SALUD, SOLAR, LUNA.
    struct Case {
        const char16_t* storedDay;  // the day the stored flags were found on
        IntArray flags;
        std::u16string title, missed;
    };
    const Case cases[] = {
        {u"20240314", {1, 0, 1, 0}, u"TE FALTARON 2 PALABRAS", u"SALUD\u00A0· LUNA"},
        {u"20240314", {0, 1, 1, 1}, u"TE FALTÓ 1 PALABRA", u"ALUMNOS"},
        {u"20240314", {1, 1, 1, 1}, u"¡NO TE FALTÓ NINGUNA!", u""},
        // Flags shorter than the list: the words past them were not found.
        {u"20240314", {1, 0}, u"TE FALTARON 3 PALABRAS", u"SALUD\u00A0· SOLAR\u00A0· LUNA"},
        // Flags of another day are not yesterday's: no word is named missed.
        {u"20240310", {1, 0, 1, 0}, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.storedDay) + " " + std::to_string(c.flags.size()) + " flags");
        freshProgress();
        // The same history row in all the cases, so the count of 2 of 4 words comes from it. Only
        // the list of missed words depends on the flags.
        save->saveDayResult({"20240314", 2, 4, 54, 1, true});
        save->saveString("newDay", c.storedDay);
        save->saveIntArray("aciertos", c.flags);
        save->saveIntArray("aciertosAYER", {});
        start();
        driver->run(2.0f);
        ASSERT_TRUE(shown("DaySummary"));
        EXPECT_EQ(text("SummaryDay"), u"AYER");
        EXPECT_EQ(text("SummaryWords"), u"2 de 4 palabras");
        EXPECT_EQ(text("SummaryMissedTitle"), c.title);
        EXPECT_EQ(text("SummaryMissed"), c.missed);
    }
}

// The sign-in form of AJUSTES, typed on the keyboard: the fields take the keys before the
// game does, the password shows masked, Enter moves on and signs in with what was typed,
// and a press on a field chooses it.
TEST_F(GameSceneFixture, TheSignInFormTakesTheKeyboardAndShowsThePasswordMasked)
{
    // A store without a saved login, so the form starts empty and nothing signs in by itself.
    struct NoCredentials final : CredentialStore {
        std::optional<StoredLogin> load() override { return std::nullopt; }
        bool store(const StoredLogin&) override { return true; }
        void forget() override {}
    } credentials;
    LocalDocuments local{*save, s.log};
    SyncAccount account(s.http, credentials, local, s.log, "seed", "https://couch.test");
    options.account = &account;
    std::vector<HttpRequest> sent;
    // Lets the start-up requests through to the prepared pages, and records and refuses the rest.
    // What is in the list afterwards is therefore what signing in sent.
    s.http.answer = [this, &sent](const HttpRequest& r) {
        if (r.method == "GET") {
            const auto page = s.http.pages.find(r.url);
            return page != s.http.pages.end() ? page->second : HttpResult{false, "unreachable", 0, ""};
        }
        sent.push_back(r);
        return HttpResult{false, "refused", 401, R"({"error":"unauthorized"})"};
    };
    start();
    Engine& e = driver->engine();
    e.press(find("SettingsButton"));
    driver->run(1.0f);
    EXPECT_EQ(find("SyncRowButtonText")->label()->text, u"ENTRAR");
    e.press(find("SyncRowButton"));
    driver->run(1.0f);

    e.textInput(u"ana");
    // Moves from the name to the password; a sign-in is not sent yet.
    e.keyDown(Key::Enter);
    e.textInput(u"pw");
    e.keyDown(Key::Space);
    e.textInput(u" 9");  // the blank comes as a key (above) and as text, which is passed over
    driver->run(0.2f);
    EXPECT_EQ(find("SyncNameText")->label()->text, u"ana");
    EXPECT_EQ(find("SyncPasswordText")->label()->text, u"••••|") << "masked, with the caret";
    // (keys are taken in at the next frame, presses at once)
    e.keyDown(Key::Backspace);
    // Keys wait for the next frame, but a press acts at once. Without this run the Backspace would
    // be applied after the press below and would delete in the address field, leaving the 9 in the
    // password.
    driver->run(0.1f);
    e.press(find("SyncAddress"));
    e.textInput(u"https://couch.test");
    driver->run(0.1f);
    e.press(find("SyncPassword"));
    // Goes on after what the field already has: pw, the blank and now the exclamation mark. Coming
    // back to a field must not clear it.
    e.textInput(u"!");
    e.keyDown(Key::Enter);  // to the address
    driver->run(0.2f);
    EXPECT_TRUE(sent.empty()) << "nothing is sent before the last field's Enter";
    EXPECT_EQ(find("theWord")->label()->text, u"") << "the keys did not reach the word line";
    e.keyDown(Key::Enter);
    driver->run(0.5f);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].url, "https://couch.test/_session");
    // The real password in the order it was typed, with its blank and without the deleted 9,
    // although the field shows only dots.
    EXPECT_EQ(sent[0].body, R"({"name":"ana","password":"pw !"})");
    // After the refusal, both the form and the settings row must have moved on from their
    // signed-out text.
    for (const char* label : {"SyncFormStatus", "SyncStatusTXT"})
        EXPECT_NE(find(label)->label()->text, u"Tu progreso se queda en este dispositivo.") << label;
    // Escape closes the form, as any dialog; the game's keys are the game's again.
    e.keyDown(Key::Escape);
    driver->run(1.0f);
    EXPECT_FALSE(find("SyncForm")->activeSelf());
    options.account = nullptr;
    // The account and what it uses are locals of this test, so the engine that works with them has
    // to go before they do. TearDown would come too late for that.
    driver.reset();
}
