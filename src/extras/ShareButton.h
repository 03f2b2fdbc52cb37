#pragma once
// The share button: shows the share screen for one drawn frame, captures the whole
// window as a PNG in the cache folder and hands it to the share sheet with a subject,
// a text and the web address.

#include <string>

#include "engine/Component.h"
#include "engine/Parts.h"

namespace hexaletra {

class GamePreferencesManager;
class PlayState;
class SceneObject;

class ShareButton final : public Component {
public:
    GamePreferencesManager* savegame = nullptr;  // today's score
    SceneObject* shareScreen = nullptr;          // shown only while the picture is taken
    TextLabel* scoreText = nullptr;              // the share screen's label
    const PlayState* game = nullptr;                        // the words found today
    std::string webSite = "https://hexaletra.org";  // scene setting: the address handed on with the text

    static constexpr const char* kFileName = "Hexaletra.png";

    void ShareScreen();

private:
    Routine TakeScreenshotAndShare();

    std::u16string shareMessage;
    std::u16string textMessage;
    std::u16string puntos;
    std::string url;
};

}  // namespace hexaletra
