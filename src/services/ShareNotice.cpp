#include "services/ShareNotice.h"

#include "engine/Engine.h"
#include "services/OverlayPanels.h"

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

void showShareNotice(Engine& engine, const std::u16string& message, float seconds)
{
    SceneObject& root = engine.root();
    if (SceneObject* old = root.find(kShareNoticeName)) engine.destroy(old);
    SceneObject* notice = overlay::box(root, kShareNoticeName, {0.5f, 1.0f}, {0.0f, -190.0f}, {1000.0f, 220.0f},
                                       overlay::kInk, 28.0f);
    notice->image()->raycastTarget = false;  // a notice only; presses go to the scene
    overlay::text(*notice, kShareNoticeTextName, message, 42.0f, overlay::kPaper);
    notice->addComponent<NoticeTimer>(seconds);
}

}  // namespace hexaletra
