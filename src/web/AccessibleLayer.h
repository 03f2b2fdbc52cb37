#pragma once
// The page's accessible layer, C++ side: after the frames that changed, a description of
// what the canvas shows goes to the page's script (site/access.js), which keeps page
// elements in step with it for screen readers and the keyboard; a press on one of those
// elements comes back here and presses the scene object, as a tap at its centre would.
//
// The description is read from the scene the canvas draws, not kept beside it: every shown
// object that takes presses and that a tap at its centre reaches (so nothing under a
// dialog's backdrop or the start-up cover) is a control, named by the texts inside it (or,
// for a switch, by the caption beside it); a toggle of a group is a tab, one without a
// group a switch; an object with a ShowPopUP is a dialog; a grid is a list of its rows;
// other labels that show are texts; a control that takes typed text (Clickable::onTyped) is a
// field, which the page makes an input element of (a password's when secret). The word line, the message and the points are also
// handed over as live texts, which the page announces when they change.
//
// Positions are in the canvas element's output pixels.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Types.h"

namespace hexaletra {

class CanvasRenderer;
class Engine;
class SceneObject;

class AccessibleLayer {
public:
    AccessibleLayer(Engine& engine, const CanvasRenderer& renderer);

    // A frame was stepped at `nowSeconds`, and drawn or not: the description goes out when
    // it changed, at most every kInterval seconds while frames keep coming, and for
    // kAfterDrawn seconds after the last drawn frame also from frames that drew nothing (a
    // popup that slid out of sight is hidden a little later, the canvas unchanged), in a task
    // after the frame's.
    void frameStepped(double nowSeconds, bool drawn);
    // The loop is about to rest: the scene as it is now goes out, when it differs from what
    // was sent (whether or not the last frames drew anything).
    void settle();
    // Presses the object of that id (from the description); false when it is not shown any more.
    bool press(double id);
    // The id of the object a press at that point of the canvas element (output pixels)
    // reaches, its press area grown as the engine grows it; 0 for none.
    double idAt(Vec2 outputPixel) const;
    // The text typed into the page's input element of the field of that id; false when the
    // field is not shown any more.
    bool type(double id, const std::u16string& text);

    // The description of the scene as it is now, as sent to the page.
    std::string describe() const;

    static constexpr double kInterval = 0.1;
    static constexpr double kAfterDrawn = 1.0;

private:
    void publish();
    Engine& engine_;
    const CanvasRenderer& renderer_;
    std::string sent_;
    double lastSent_ = -1.0;
    double lastDrawn_ = -1.0;
    bool pending_ = false;
    bool scheduled_ = false;  // a task to publish is on its way
};

}  // namespace hexaletra
