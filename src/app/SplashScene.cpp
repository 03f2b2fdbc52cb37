#include "app/SplashScene.h"

#include <array>

#include "app/Look.h"
#include "engine/Engine.h"
#include "platform/SaveFile.h"
#include "views/LevelLoader.h"

namespace hexaletra {

void buildSplashScene(Engine& engine, SceneObject& root)
{
    // The splash follows the palette the player chose last ("dark" true is the light one).
    SaveFile* save = engine.services().save;
    const bool light = !save || !save->exists("dark") || save->loadBool("dark", true);
    const Color page = light ? look::kLightPage : look::kDarkPage;
    const Color ink = light ? look::kInk : look::kWhite;

    look::paint(look::fill(root, "Page"), page).raycastTarget = false;

    // The emblem: the seven letters of the name in a honeycomb, the centre in the accent colour.
    SceneObject* emblem = look::place(root, "Emblem", {0.5f, 0.5f}, {0.0f, 330.0f}, {600.0f, 600.0f});
    const std::array<const char16_t*, 7> letters{u"H", u"E", u"X", u"A", u"L", u"T", u"R"};
    const float width = 150.0f;
    for (int i = 0; i < 7; ++i) {
        SceneObject* cell = look::place(*emblem, "Cell", {0.5f, 0.5f}, look::honeycomb(i, width, 10.0f),
                                        {width, width / look::kHexAspect});
        look::paint(cell, i == 0 ? look::kAccent : look::kTile, Shape::Hexagon).raycastTarget = false;
        look::text(cell, letters[static_cast<std::size_t>(i)], 72.0f, i == 0 ? look::kWhite : look::kTileInk, true);
    }
    engine.tweens().scale(emblem, {1.04f, 1.04f, 1.0f}, 0.9f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);

    look::label(root, "Title", {0.5f, 0.5f}, {0.0f, -90.0f}, {960.0f, 150.0f}, u"HEXALETRA", 128.0f, ink, true);
    look::label(root, "Tagline", {0.5f, 0.5f}, {0.0f, -200.0f}, {960.0f, 70.0f},
                u"Siete letras, un día, todas las palabras", 44.0f, look::kMuted);

    // Three dots breathing one after the other while the game loads.
    for (int i = 0; i < 3; ++i) {
        SceneObject* dot = look::place(root, "Dot", {0.5f, 0.5f}, {-60.0f + 60.0f * static_cast<float>(i), -420.0f},
                                       {28.0f, 28.0f});
        look::paint(dot, i == 1 ? look::kAccent : look::kTeal, Shape::Circle).raycastTarget = false;
        dot->rect.localScale = {0.6f, 0.6f, 1.0f};
        engine.tweens()
            .scale(dot, {1.2f, 1.2f, 1.0f}, 0.45f)
            .delay(0.15f * static_cast<float>(i))
            .loops(-1, LoopType::Yoyo);
    }

    // The curtain that the transition fades in before the game scene loads.
    SceneObject* curtain = look::fill(root, "Curtain");
    look::paint(curtain, {page.r, page.g, page.b, 0.0f}).raycastTarget = false;
    Animator& transition = curtain->addAnimator();

    auto* loader = root.addChild("Loader")->addComponent<LevelLoader>();
    loader->transition = &transition;
    loader->sceneName = "Game";
    transition.onTrigger = [&engine, curtain, loader](const std::string& trigger) {
        if (trigger == "Start") engine.tweens().opacity(curtain, 1.0f, loader->transitionTime);
    };
    loader->LoadScreen();

    // A player who has played before may skip the wait: a press anywhere, or a key.
    if (save && save->exists("newDay")) {
        SceneObject* skip = look::fill(root, "SkipSplash");
        skip->addClickable().onClick = [loader] { loader->Skip(); };
        engine.onKey = loader->whileAlive([loader](Key) { loader->Skip(); });
    }
}

}  // namespace hexaletra
