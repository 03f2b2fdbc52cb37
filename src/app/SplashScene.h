#pragma once
// The splash scene: the emblem and the title on the player's palette; after five
// seconds and a fade it loads the game scene.

namespace hexaletra {

class Engine;
class SceneObject;

inline constexpr const char* kSplashSceneName = "Splash";

void buildSplashScene(Engine& engine, SceneObject& root);

}  // namespace hexaletra
