/*
 * Canvases add and remove themselves here, and InDrawingOrder sorts a new copy at each call, so a
 * changed sortingOrder takes effect without any notice.
 */
#include "engine/ui/CanvasList.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPointerRouter.h"

#include <algorithm>

namespace engine {

CanvasList::CanvasList(Engine& engine) { engine.Get<Input>().SetRouter(&UiPointerRouter::Of(engine)); }

void CanvasList::Add(Canvas& canvas) {
    if (std::find(enabled_.begin(), enabled_.end(), &canvas) == enabled_.end()) enabled_.push_back(&canvas);
}

void CanvasList::Remove(Canvas& canvas) { std::erase(enabled_, &canvas); }

const std::vector<Canvas*>& CanvasList::InDrawingOrder() {
    // The enabling order stays untouched in enabled_ and settles ties: orders 1, 0, 1 come out as
    // the 0, then the two 1s as they were enabled.
    sorted_.assign(enabled_.begin(), enabled_.end());
    // Insertion sort: stable, and allocates nothing (std::stable_sort may).
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    return sorted_;
}

}  // namespace engine
