#pragma once
// A popup panel: opens by sliding its box up from one screen height below while the
// backdrop fades in; closes by sliding down while it fades out.

#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace hexaletra {

class SceneObject;
class SoundManager;

class ShowPopUP final : public Component {
public:
    SceneObject* box = nullptr;         // the panel's box, slides vertically
    SceneObject* background = nullptr;  // the backdrop (group opacity)
    float inSpeed = 0.5f;
    float outSpeed = 0.2f;
    int32_t soundOnOff = 0;             // preference "muted", read at creation
    SoundManager* openSound = nullptr;  // plays its popup sound as the popup opens; set in the scene

    void created() override;
    std::function<void()> onClosed;     // called as a close starts, however it was asked for
    void open();
    void close();
    // Opened and not closed since (while it slides in, too; no longer while it slides out).
    bool isOpen() const { return open_; }

private:
    void OnComplete_In();
    void OnComplete_Out();

    // Counts opens and closes: a slide's completion acts only when no later open or
    // close has come, so a popup closed while opening neither pauses audio nor shows
    // the banner, and one opened again while closing is not hidden.
    unsigned long long generation_ = 0;
    bool open_ = false;
};

}  // namespace hexaletra
