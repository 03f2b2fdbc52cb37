#pragma once
// Cross promotion and the store links: an icon of another app, drawn at random from the
// configuration's parallel lists, fades in once its picture has arrived and its button
// opens that app's page; the caption under the rate button names this platform's store.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace hexaletra {

class Component;
class SceneObject;

class CrossPromotion {
public:
    struct Views {
        SceneObject* CrossPromo = nullptr;
        SceneObject* textureImage = nullptr;  // shows the downloaded icon (its image)
        SceneObject* iconAndroid = nullptr;   // the rate button's caption per platform
        SceneObject* iconiOS = nullptr;
        SceneObject* iconWeb = nullptr;  // off the phones the rate button opens the web page
    };

    // `host`: the component whose services, tweens and routines it uses, and whose life its
    // callbacks end with.
    explicit CrossPromotion(Component& host) : host_(host) {}

    Views views;
    std::vector<std::u16string> allIcons;
    std::vector<std::u16string> allLang;
    std::vector<std::u16string> allURL;
    int32_t totalLinks = 0;
    int32_t randomNumber = 0;  // the promotion whose icon shows (its button opens its page)

    Routine ShowCrossPromo();
    void OnCrossPromoButtonPressed();
    // Hides the icon and draws a promotion anew.
    void restart();
    void showStoreCaption();

private:
    Component& host_;
};

}  // namespace hexaletra
