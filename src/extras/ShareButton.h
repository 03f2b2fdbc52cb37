#pragma once
// The share button: shows the share screen for one drawn frame, captures the whole
// window as a PNG in the cache folder and hands it to the share sheet with a subject,
// a text and the web address. Besides today's points the picture states the day's date,
// the rank with its dots and the words found of the list's total: never a word of it.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Parts.h"

namespace hexaletra {

class GamePreferencesManager;
class PlayState;
class SceneObject;
class ShowDate;

class ShareButton final : public Component {
public:
    GamePreferencesManager* savegame = nullptr;  // today's score
    SceneObject* shareScreen = nullptr;          // shown only while the picture is taken
    TextLabel* scoreText = nullptr;              // the share screen's label
    const PlayState* game = nullptr;             // the words found today, the list's size, the rank
    const ShowDate* date = nullptr;              // the day's date
    // On the share screen: the date, the rank, the words found of the total, and the
    // rank's dots (one shown for each rank above NOVATO, as on the rank line).
    TextLabel* dateText = nullptr;
    TextLabel* rankText = nullptr;
    TextLabel* foundText = nullptr;
    std::vector<SceneObject*> rankDots;
    std::string webSite = "https://hexaletra.org";  // scene setting: the address handed on with the text

    static constexpr const char* kFileName = "Hexaletra.png";
    static constexpr const char16_t* kDatePattern = u"d 'de' MMMM 'de' yyyy";

    void ShareScreen();

private:
    void showDay();  // the date, the rank and found of total on the share screen
    Routine TakeScreenshotAndShare();

    std::u16string shareMessage;
    std::u16string textMessage;
    std::u16string puntos;
    std::string url;
};

}  // namespace hexaletra
