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
//
// A large subtree of shapes (many children, none of them text, particles or a scroll
// area: the tiled backdrop) keeps the commands it recorded, with what each of its objects
// had that a command is made from (shown, group opacity, rect, image, progress bar, grid,
// children) and what it got from above (rects, transform, opacity, clip, shift, the fit
// and the camera). While all of it stays the same, the kept commands are replayed, each
// still left out when hidden under a panel over it; any change records the subtree anew.

#include <cstddef>
#include <memory>
#include <vector>

#include "render/DrawList.h"
#include "render/TextLayout.h"

namespace hexaletra {

class Engine;

class SceneRecorder {
public:
    // Labels are not recorded without a measure (or without a font behind it).
    explicit SceneRecorder(TextMeasure* measure);
    ~SceneRecorder();

    // The scene as it is now, fitted into an output of that many real pixels; the list's
    // colours are left as they are.
    void record(Engine& engine, int outputWidth, int outputHeight, DrawList& out);

    std::size_t cachedLayouts() const { return layouts_.size(); }
    void clear();

    // Large subtrees whose commands are kept while nothing they were made from changed.
    struct Subtree;

private:
    TextLayoutCache layouts_;
    unsigned long long frame_ = 0;
    std::vector<std::unique_ptr<Subtree>> subtrees_;
};

}  // namespace hexaletra
