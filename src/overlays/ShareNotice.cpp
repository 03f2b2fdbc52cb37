#include "overlays/ShareNotice.h"

#include "engine/Engine.h"
#include "overlays/OverlayPanels.h"

namespace hexaletra {

namespace {

// Removes its notice once the notice's time is up; dies with the scene like the notice.
class NoticeTimer final : public Component {
public:
    explicit NoticeTimer(float seconds) : left_(seconds) {}
    void step(float frameTime) override
    {
        left_ -= frameTime;
        if (left_ <= 0.0f) engine().destroy(object());
    }

private:
    float left_;
};

}  // namespace

void showNotice(Engine& engine, const std::string& name, const std::u16string& message, float seconds, float fromTop)
{
    SceneObject& root = engine.root();
    if (SceneObject* old = root.find(name)) engine.destroy(old);
    SceneObject* notice =
        overlay::box(root, name, {0.5f, 1.0f}, {0.0f, -fromTop}, {1000.0f, 220.0f}, overlay::kInk, 28.0f);
    notice->image()->raycastTarget = false;  // a notice only; presses go to the scene
    overlay::text(*notice, name + "Text", message, 42.0f, overlay::kPaper);
    notice->addComponent<NoticeTimer>(seconds);
}

void showShareNotice(Engine& engine, const std::u16string& message, float seconds)
{
    showNotice(engine, kShareNoticeName, message, seconds, 190.0f);
}

}  // namespace hexaletra
