#include "engine/input/ImmediateGui.h"

namespace engine {

void ImmediateGui::BeginPass() {
    buttons_.clear();
    click_.reset();
    clickTaken_ = false;
    if (!pendingClicks_.empty()) {
        click_ = pendingClicks_.front();
        pendingClicks_.erase(pendingClicks_.begin());
    }
}

void ImmediateGui::EndPass() { lastButtons_.swap(buttons_); }

bool ImmediateGui::Button(const Rect& rect, std::string_view label) {
    buttons_.push_back({rect, std::string(label)});
    if (backend_) return backend_->Button(rect, label);
    if (!click_ || clickTaken_ || !rect.Contains(*click_)) return false;
    clickTaken_ = true;  // one click presses one button
    return true;
}

bool Gui::Button(const Rect& rect, std::string_view label) {
    return Engine::Current().Get<ImmediateGui>().Button(rect, label);
}

}  // namespace engine
