/*
 * Turns the program's assets into the game scene's options, registers the game and splash scenes,
 * and returns the splash scene's name as the one to start with.
 */
#include "app/Scenes.h"

#include "app/GameScene.h"
#include "app/SplashScene.h"
#include "platform/Text.h"

namespace hexaletra {

std::string registerGameScenes(Engine& engine, const GameAssets& assets)
{
    SceneOptions options;
    // Without a sound bank the map stays empty. "Music" gets its own line because effectNames does
    // not list it.
    if (assets.sounds) {
        for (std::string_view name : SoundBank::effectNames())
            options.sounds[std::string(name)] = assets.sounds->effect(name);
        options.sounds["Music"] = assets.sounds->music();
    }
    options.version = fromUtf8(HEXALETRA_VERSION);
    if (assets.settings) options.webPage = assets.settings->webPage;
    options.sync = assets.sync;
    options.syncCopies = assets.syncCopies;
    options.device = assets.device;
    options.account = assets.account;
    registerGameScene(engine, options);
    engine.registerScene(kSplashSceneName, buildSplashScene);
    return kSplashSceneName;
}

}  // namespace hexaletra
