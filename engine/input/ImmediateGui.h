#pragma once
// Immediate-mode buttons for OnGUI: Gui::Button(rect, label) draws a button and returns true on
// the frame it was clicked. Rectangles are screen pixels with the origin at the top left.
// A drawing back end answers the pointer itself; tests and the script driver queue clicks, which
// reach the buttons with or without one.
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/loop/Engine.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DrawnButton {
    Rect rect;
    std::string label;
};

class ImmediateGui : public Service {
public:
    // A drawing back end (Dear ImGui in the window) draws the buttons and answers the pointer.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual bool Button(const Rect& rect, std::string_view label) = 0;
    };

    explicit ImmediateGui(Engine&) {}
    void SetBackend(Backend* backend) { backend_ = backend; }

    bool Button(const Rect& rect, std::string_view label);
    // A click at a point (top-left pixels) that the next GUI pass delivers.
    void QueueClick(Vector2 point) { pendingClicks_.push_back(point); }
    // The buttons drawn in the last GUI pass, in drawing order.
    std::span<const DrawnButton> drawnButtons() const { return {lastButtons_.data(), lastCount_}; }

    void BeginPass();
    void EndPass();

private:
    Backend* backend_ = nullptr;
    std::vector<Vector2> pendingClicks_;
    std::optional<Vector2> click_;  // the click this pass delivers
    bool clickTaken_ = false;
    // Entries are reused from pass to pass (only the first `count` are this pass's), so that a
    // steady GUI copies its labels into strings that already have room.
    std::vector<DrawnButton> buttons_;
    std::size_t count_ = 0;
    std::vector<DrawnButton> lastButtons_;
    std::size_t lastCount_ = 0;
};

// One GUI pass: OnGUI on every active component. Back ends call it while they draw a frame.
void RunImmediateGui(Engine& engine);

namespace Gui {
bool Button(const Rect& rect, std::string_view label);
}  // namespace Gui

}  // namespace engine
