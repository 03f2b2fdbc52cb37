/*
 * Builds a small word game out of engine objects and keeps its rules in one component. DemoBoard
 * joins the root first; the build functions then create the objects, store raw pointers to them in
 * the board and install click handlers that call back into it. Presses and keyboard input end in
 * the same methods, which change the current word and then redraw the word line. An accepted word
 * also feeds the list and the progress bar. Registration only stores the build function, which the
 * engine runs to load the scene.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Look.h"
#include "engine/Component.h"
#include "platform/Text.h"

namespace hexaletra {

namespace {

constexpr Color kInk = Color::bytes(40, 40, 46);
constexpr Color kPaper = Color::bytes(246, 242, 234);
constexpr Color kCard = Color::bytes(255, 255, 255);
constexpr Color kLine = Color::bytes(222, 216, 204);
constexpr Color kAccent = Color::bytes(235, 40, 75);
constexpr Color kTeal = Color::bytes(39, 190, 177);

// The demo's behaviour: the tiles build a word, the buttons clear, shuffle and accept it.
class DemoBoard final : public Component {
public:
    std::array<SceneObject*, 7> tiles{};
    // Tile i shows and types letters[i], so the two arrays must keep the same order. Index 0 is
    // the centre letter that accept demands; shuffle moves only indices 1 to 6.
    std::array<std::u16string, 7> letters{u"A", u"R", u"B", u"O", u"L", u"Ñ", u"É"};
    SceneObject* wordLine = nullptr;
    SceneObject* honeycomb = nullptr;
    SceneObject* burst = nullptr;
    SceneObject* listContent = nullptr;
    SceneObject* rowTemplate = nullptr;
    ProgressBar* progress = nullptr;
    AudioSource *touch = nullptr, *removeSound = nullptr, *shuffleSound = nullptr, *win = nullptr, *refuse = nullptr;
    // Holds no markup, so the length check and the search for the centre letter see letters alone;
    // showWord adds colour to the label only.
    std::u16string word;

    void created() override
    {
        engine().onKey = [this](Key k) {
            if (k == Key::Backspace) removeLetter();
            if (k == Key::Enter) accept();
            if (k == Key::Space) shuffle();
        };
        engine().onText = [this](const std::u16string& t) {
            // A typed centre letter must match letters[0], so "a" counts only once it has become
            // "A". Spaces are dropped below because the Space key shuffles.
            std::u16string typed = services().text ? services().text->toUpper(t) : t;
            for (char16_t c : typed)
                if (c != u' ') addLetter(std::u16string(1, c));
        };
        showWord();
    }
    void destroyed() override
    {
        // Both handlers capture this, so they are cleared here; a later key press would otherwise
        // call into a destroyed board.
        engine().onKey = nullptr;
        engine().onText = nullptr;
    }

    void tap(int i)
    {
        if (touch) touch->play();
        SceneObject* tile = tiles[static_cast<std::size_t>(i)];
        // Shrinks the tile for 0.08 s, then grows it back in 0.12 s from the completion callback.
        // That callback holds raw pointers, hence the whileAlive wrapper.
        tweens().scale(tile, {0.9f, 0.9f, 1.0f}, 0.08f).onComplete(whileAlive([this, tile] {
            tweens().scale(tile, {1.0f, 1.0f, 1.0f}, 0.12f);
        }));
        addLetter(letters[static_cast<std::size_t>(i)]);
    }

    void addLetter(const std::u16string& letter)
    {
        // The limit counts char16_t units. Tiles and keyboard add one unit per call, so a
        // twenty-first letter is ignored.
        if (word.size() >= 20) return;
        word += letter;
        showWord();
    }

    void removeLetter()
    {
        // Returning before the sound keeps Backspace on an empty word silent.
        if (word.empty()) return;
        if (removeSound) removeSound->play();
        word.pop_back();
        showWord();
    }

    void shuffle()
    {
        if (shuffleSound) shuffleSound->play();
        // Moves the outer letters one place to the left: R B O L Ñ É becomes B O L Ñ É R. The
        // centre stays, so the word in progress keeps its required letter.
        std::rotate(letters.begin() + 1, letters.begin() + 2, letters.end());
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (SceneObject* t = tiles[i]->child(0); t && t->label()) t->label()->text = letters[i];
        tweens().rotateBy(honeycomb, 360.0f, 0.45f).ease(Ease::InOutBack);
    }

    void accept()
    {
        // A word needs at least three letters and the centre one: "BOLA" passes, "ROBLE" is
        // refused for lack of an A. A refused word stays on the line for editing.
        if (word.size() < 3 || word.find(letters[0]) == std::u16string::npos) {
            if (refuse) refuse->play();
            tweens().localMove(wordLine, wordLine->localPosition() + Vec3{18, 0, 0}, 0.05f).loops(4, LoopType::Yoyo);
            return;
        }
        if (win) win->play();
        if (burst) burst->particles()->play();
        // Each accepted word adds a tenth, so the starting 0.3 goes to 0.4; the minimum stops the
        // bar at 1.
        if (progress) tweens().progress(progress->owner, std::min(1.0f, progress->value + 0.1f), 0.4f);
        if (listContent && rowTemplate) {
            SceneObject* row = engine().instantiate(*rowTemplate, listContent);
            row->label()->text = word;
            int shown = 0;
            // The inactive row template is also a child of the content, so only active children
            // count. Nine of them need (9 + 1) / 2 = 5 rows, giving 5 * 64 + 20 = 340 units.
            for (auto& c : listContent->children()) shown += c->activeSelf() ? 1 : 0;
            listContent->rect.sizeDelta.y = 64.0f * static_cast<float>((shown + 1) / 2) + 20.0f;
        }
        word.clear();
        showWord();
    }

    void showWord()
    {
        // Lets created call this even if buildHeader has not yet handed over the word line.
        if (!wordLine) return;
        if (word.empty()) {
            wordLine->label()->text = u"<color=#A09A90>Toca las letras</color>";
            return;
        }
        // The centre letter stands out in the accent colour.
        wordLine->label()->text = replaceAll(word, letters[0], u"<color=#EB284B>" + letters[0] + u"</color>");
    }
};

// The paper, the header card (title, accents, progress) and the word line with its
// underline; the board gets the word line and the progress bar.
void buildHeader(SceneObject& root, DemoBoard& board)
{
    SceneObject* background = look::fill(root, "Background");
    look::paint(background, kPaper, Shape::Rect).raycastTarget = false;

    // Header card: title, accents, progress.
    SceneObject* header = look::place(root, "Header", {0, 0}, {540, 1725}, {1000, 300});
    Image& card = look::paint(header, kCard, Shape::RoundedRect, 44);
    card.outlineColor = kLine;
    card.outlineWidth = 4;
    card.raycastTarget = false;
    look::text(look::place(*header, "Title", {0, 0}, {500, 215}, {900, 110}), u"Hexaletra", 96, kInk, true);
    look::text(look::place(*header, "Subtitle", {0, 0}, {500, 125}, {940, 70}), u"¡Hola! ¿Qué tal? Á É Í Ó Ú Ñ", 50,
         Color::bytes(100, 96, 110));
    SceneObject* bar = look::place(*header, "Progress", {0, 0}, {500, 45}, {860, 30});
    ProgressBar& pb = bar->addProgress();
    pb.value = 0.3f;

    SceneObject* wordLine = look::place(root, "WordLine", {0, 0}, {540, 1430}, {1000, 130});
    TextLabel& wl = look::text(wordLine, u"", 88, kInk, true);
    // A word may reach twenty letters, which at size 88 can outgrow the 1000-unit line.
    wl.shrinkToFit = true;
    SceneObject* underline = look::place(root, "Underline", {0, 0}, {540, 1355}, {700, 8});
    look::paint(underline, kLine, Shape::RoundedRect, 4).raycastTarget = false;

    board.wordLine = wordLine;
    board.progress = &pb;
}

void buildHoneycomb(SceneObject& root, DemoBoard* board)
{
    // Seven pointy-top hexagons: the centre and its six neighbours.
    SceneObject* honeycomb = look::place(root, "Honeycomb", {0, 0}, {540, 960}, {720, 800});
    board->honeycomb = honeycomb;
    const float w = 232, h = w / look::kHexAspect, gap = 14;
    for (int i = 0; i < 7; ++i) {
        SceneObject* tile = look::place(*honeycomb, "Tile" + std::to_string(i), {0.5f, 0.5f}, look::honeycomb(i, w, gap),
                                        {w, h});
        Image& hex = look::paint(tile, i == 0 ? kAccent : kCard, Shape::Hexagon);
        hex.outlineColor = i == 0 ? Color::bytes(200, 30, 60) : kLine;
        hex.outlineWidth = 5;
        // Rows of a honeycomb interlock, so the tiles' bounding boxes can overlap at the corners;
        // the alpha threshold limits presses to the visible hexagon.
        hex.minAlphaHit = 0.5f;
        // Must stay the tile's first child, because shuffle finds the label through child(0).
        look::text(look::fill(*tile, "Text"), board->letters[static_cast<std::size_t>(i)], 120, i == 0 ? kCard : kInk, true);
        // Passes the index, not the letter, so a tap after a shuffle types what the tile now
        // shows.
        tile->addClickable().onClick = [board, i] { board->tap(i); };
        board->tiles[static_cast<std::size_t>(i)] = tile;
    }
    SceneObject* burst = look::place(root, "Burst", {0, 0}, {540, 960}, {10, 10});
    burst->addParticles();
    board->burst = burst;

}

void buildButtons(SceneObject& root, DemoBoard* board)
{
    // Buttons.
    struct Button {
        // Serves as the object's name suffix and as the key that selects the action below; a new
        // entry needs its own comparison there.
        const char* name;
        float x;
        Shape shape;
        float w, h;
        const char16_t* label;
        Color color, ink;
    };
    const Button buttons[3] = {{"Remove", 230, Shape::RoundedRect, 300, 120, u"Borrar", kCard, kInk},
                               {"Shuffle", 540, Shape::Circle, 150, 150, u"↻", kCard, kInk},
                               {"Ok", 850, Shape::RoundedRect, 300, 120, u"OK", kTeal, kCard}};
    for (const Button& b : buttons) {
        SceneObject* o = look::place(root, std::string("Button ") + b.name, {0, 0}, {b.x, 470}, {b.w, b.h});
        // Radius 60 is half the 120-unit height of the two rounded buttons, which makes their ends
        // semicircles.
        Image& img = look::paint(o, b.color, b.shape, 60);
        img.outlineColor = kLine;
        img.outlineWidth = b.color == kCard ? 4.0f : 0.0f;
        look::text(look::fill(*o, "Text"), b.label, b.shape == Shape::Circle ? 90 : 56, b.ink, true);
        Clickable& c = o->addClickable();
        if (std::string(b.name) == "Remove") c.onClick = [board] { board->removeLetter(); };
        if (std::string(b.name) == "Shuffle") c.onClick = [board] { board->shuffle(); };
        if (std::string(b.name) == "Ok") c.onClick = [board] { board->accept(); };
    }

}

void buildWordList(Engine& engine, SceneObject& root, DemoBoard* board)
{
    // A scrolling list of found words.
    SceneObject* list = look::place(root, "List", {0, 0}, {540, 200}, {1000, 280});
    look::paint(list, Color::bytes(236, 231, 220), Shape::RoundedRect, 30);
    SceneObject* content = list->addChild("Content");
    // Anchors and pivot sit on the list's top edge and span its width, so a larger sizeDelta.y
    // extends the content downwards.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.anchoredPosition = {0, 0};
    GridLayout& grid = content->addGrid();
    grid.columns = 2;
    // The cell height of 64, the two columns and the 20 units of extra height recur in accept and
    // at the end of this function; change them together.
    grid.cellSize = {480, 64};
    grid.paddingLeft = 20;
    grid.paddingTop = 10;
    list->addScroll().content = content;
    board->listContent = content;
    const std::u16string words[] = {u"ÁRBOL", u"BOLA", u"LOBA", u"ÑORA", u"BARRO", u"LABOR", u"ROBLE", u"ORLA"};
    SceneObject* row = content->addChild("Row");
    TextLabel& rl = look::text(row, u"", 44, kInk);
    rl.hAlign = HAlign::Left;
    row->setActive(false);
    board->rowTemplate = row;
    for (const auto& word : words) engine.instantiate(*row, content)->label()->text = word;
    // Eight words in two columns make four rows: 4 * 64 + 20 = 276 units, just inside the 280-unit
    // list.
    content->rect.sizeDelta = {0, 64.0f * 4 + 20.0f};

}

void addSounds(SceneObject& root, DemoBoard* board, const SoundBank& sounds)
{
    // Sounds: one source per effect, and the music loop.
    auto source = [&](const char* name) {
        // Every effect has its own source on the root, so each can be played without swapping
        // clips.
        AudioSource& s = root.addAudioSource();
        s.clip = sounds.effect(name);
        return &s;
    };
    board->touch = source("TouchLetter");
    board->removeSound = source("Remove");
    board->shuffleSound = source("ShuffleBtn");
    board->win = source("WinFeedback");
    board->refuse = source("OkBtn");
    SceneObject* music = root.addChild("Music");
    AudioSource& m = music->addAudioSource();
    m.clip = sounds.music();
    m.loop = true;
    m.volume = 0.7f;
    m.play();
}

void buildDemo(Engine& engine, SceneObject& root, const SoundBank& sounds)
{
    // The board must exist before the builders fill it. buildHeader comes first because it creates
    // the full-size background, and later objects are drawn on top.
    auto* board = root.addComponent<DemoBoard>();
    buildHeader(root, *board);
    buildHoneycomb(root, board);
    buildButtons(root, board);
    buildWordList(engine, root, board);
    addSounds(root, board, sounds);
}

}  // namespace

void registerDemoScene(Engine& engine, const SoundBank& sounds)
{
    // Captures the sound bank by reference, so it must outlive every load of this scene.
    engine.registerScene(kDemoScene, [&sounds](Engine& e, SceneObject& root) { buildDemo(e, root, sounds); });
}

}  // namespace hexaletra
