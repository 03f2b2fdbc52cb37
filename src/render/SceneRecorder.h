#pragma once
// Records the engine's object tree as a DrawList, once a frame.
//
// Objects are painted depth-first in child order (the walk goes the other way round, from
// the top of the painter's order down, so that a command hidden under a later opaque panel
// is left out as soon as it is made: dropHiddenCommands); a hidden object skips its subtree;
// group opacity multiplies down the subtree; local scale and rotation about the pivot
// apply to the subtree; a scroll area clips its subtree to its rect, and its content
// (unless scaled or turned) is recorded as at rest and shifted by its scroll offset rounded
// to whole output pixels (DrawCommand::shiftY, DrawList::scrollAreas; the last 255 such
// areas in painter's order, should there be more). Per object: its
// image, its progress bar, its particles, then its label (laid out through TextMeasure,
// the layouts kept while the labels stay the same).

#include <cstddef>

#include "render/DrawList.h"
#include "render/TextLayout.h"

namespace hexaletra {

class Engine;

class SceneRecorder {
public:
    // Labels are not recorded without a measure (or without a font behind it).
    explicit SceneRecorder(TextMeasure* measure) : layouts_(measure) {}

    // The scene as it is now, fitted into an output of that many real pixels; the list's
    // colours are left as they are.
    void record(Engine& engine, int outputWidth, int outputHeight, DrawList& out);

    std::size_t cachedLayouts() const { return layouts_.size(); }
    void clear() { layouts_.clear(); }

private:
    TextLayoutCache layouts_;
    unsigned long long frame_ = 0;
};

}  // namespace hexaletra
