#include "engine/input/ImmediateGui.h"

#include "engine/scene/Guard.h"
#include "engine/scene/Registry.h"

#include <utility>

namespace engine {

void ImmediateGui::BeginPass() {
    count_ = 0;
    click_.reset();
    clickTaken_ = false;
    // Only one click is taken per pass, so queued clicks arrive on successive passes. One that
    // hits no button is dropped when the next pass begins.
    if (!pendingClicks_.empty()) {
        click_ = pendingClicks_.front();
        pendingClicks_.erase(pendingClicks_.begin());
    }
}

void ImmediateGui::EndPass() {
    // Swapping keeps the strings of both lists for reuse. The old count left in count_ is stale
    // until BeginPass zeroes it.
    lastButtons_.swap(buttons_);
    std::swap(lastCount_, count_);
}

bool ImmediateGui::Button(const Rect& rect, std::string_view label) {
    if (count_ == buttons_.size()) buttons_.emplace_back();
    DrawnButton& drawn = buttons_[count_++];
    drawn.rect = rect;
    drawn.label.assign(label);
    // Asked even when a queued click will hit, because this call also draws the button.
    const bool clickedInBackend = backend_ && backend_->Button(rect, label);
    // A queued click presses the first button under it, in a window as well as headless.
    const bool clickedByQueue = click_ && !clickTaken_ && rect.Contains(*click_);
    if (clickedByQueue) clickTaken_ = true;
    return clickedInBackend || clickedByQueue;
}

void RunImmediateGui(Engine& engine) {
    ImmediateGui& gui = engine.Get<ImmediateGui>();
    gui.BeginPass();
    engine.scene().ForEachActiveInPass(Scene::kGuiPass, [](Component& c) { Guarded(c, "OnGUI", [&] { c.OnGUI(); }); });
    gui.EndPass();
}

bool Gui::Button(const Rect& rect, std::string_view label) {
    return Engine::Current().Get<ImmediateGui>().Button(rect, label);
}

}  // namespace engine
