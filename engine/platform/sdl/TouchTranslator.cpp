/*
 * Follows the left mouse button and each finger from press to release and pushes matching Began,
 * Moved and Ended touches to Input. Translate sends an event to Mouse or Finger, which convert its
 * position to canvas pixels and check it against the held state. A touch can begin only inside the
 * canvas, but once begun it is followed and ended wherever it goes. After a pause, Forget drops
 * the held state and Resume says whether a lone release should count as a click.
 */
#include "engine/platform/sdl/TouchTranslator.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
bool InsideCanvas(Vector2 p, const CanvasLayout& layout) {
    const PixelRect& c = layout.canvas();
    // Positions are already relative to the canvas, so its offset plays no part. The far edges are
    // outside: on a width of 100, 99.5 is in and 100 is not.
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(c.width) && p.y < static_cast<float>(c.height);
}
}  // namespace

void TouchTranslator::Translate(const SDL_Event& event, const CanvasLayout& layout, Vector2 windowSize,
                                bool takenByGui) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: Mouse(event, layout, takenByGui); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(event.tfinger, layout, windowSize); break;
        default: break;
    }
}

void TouchTranslator::Mouse(const SDL_Event& event, const CanvasLayout& layout, bool takenByGui) {
    // SDL also reports each finger as a mouse; those arrive as finger events already.
    if (event.type == SDL_MOUSEMOTION) {
        // Movement without a held press is hovering, or a drag whose press was refused, and pushes
        // nothing.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
        const Vector2 at = layout.PointToCanvas({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        Input::Push({0, TouchPhase::Moved, at});
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const Vector2 at = layout.PointToCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press that does arrive pairs with the next release, so the lost-release rule ends
        // here, even when the GUI takes this press.
        releaseLost_ = false;
        if (mouseHeld_ || takenByGui || !InsideCanvas(at, layout)) return;
        mouseHeld_ = true;
        Input::Push({0, TouchPhase::Began, at});
    } else if (mouseHeld_) {
        // Neither the canvas nor the GUI is asked here: a touch that began must end, or it would
        // stay held in the game.
        mouseHeld_ = false;
        Input::Push({0, TouchPhase::Ended, at});
    } else if (releaseLost_) {
        // The press of this click never came through: the click happens where it was let go.
        releaseLost_ = false;
        if (takenByGui || !InsideCanvas(at, layout)) return;
        Input::Push({0, TouchPhase::Began, at});
        Input::Push({0, TouchPhase::Ended, at});
    }
}

void TouchTranslator::Finger(const SDL_TouchFingerEvent& event, const CanvasLayout& layout, Vector2 windowSize) {
    const Vector2 at = layout.WindowToCanvas({event.x * windowSize.x, event.y * windowSize.y});
    // Finger numbers are matched together with their device, so two touch devices using the same
    // number stay apart.
    auto held = std::find_if(fingers_.begin(), fingers_.end(), [&](const HeldFinger& f) {
        return f.device == event.touchId && f.finger == event.fingerId;
    });
    if (event.type == SDL_FINGERDOWN) {
        if (held != fingers_.end() || !InsideCanvas(at, layout)) return;
        // Starts at 1 because 0 is the mouse. With 1 and 3 held, the next finger gets 2.
        int id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const HeldFinger& f) { return f.id == id; })) ++id;
        fingers_.push_back({event.touchId, event.fingerId, id});
        Input::Push({id, TouchPhase::Began, at});
        return;
    }
    if (held == fingers_.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        Input::Push({held->id, TouchPhase::Moved, at});
    } else {
        // The id is read through the iterator, so the push must come before the erase that
        // invalidates it.
        Input::Push({held->id, TouchPhase::Ended, at});
        fingers_.erase(held);
    }
}

// Pushes no Ended itself. A release that arrives later finds nothing held and is ignored, unless
// Resume has announced a lost one.
void TouchTranslator::Forget() {
    mouseHeld_ = false;
    fingers_.clear();
}

void TouchTranslator::Resume(bool releaseLost) { releaseLost_ = releaseLost; }

}  // namespace engine
