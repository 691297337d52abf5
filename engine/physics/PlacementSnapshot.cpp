#include "engine/physics/PlacementSnapshot.h"

namespace engine {

bool PlacementSnapshot::Matches(const Transform& transform) const {
    std::size_t i = 0;
    for (const Transform* t = &transform; t; t = t->parent(), ++i) {
        if (i >= depth_) return false;
        const Link& link = links_[i];
        if (link.transform != t || !SameBits(link.position, t->localPosition) ||
            !SameBits(link.angles, t->localEulerAngles) || !SameBits(link.scale, t->localScale))
            return false;
    }
    return i == depth_;
}

void PlacementSnapshot::Take(const Transform& transform) {
    depth_ = 0;
    for (const Transform* t = &transform; t; t = t->parent()) {
        // A ninth link empties the record, so Matches fails at its first link and such a chain
        // counts as changed.
        if (depth_ == kMaxDepth) {
            depth_ = 0;
            return;
        }
        links_[depth_++] = {t, t->localPosition, t->localEulerAngles, t->localScale};
    }
}

}  // namespace engine
