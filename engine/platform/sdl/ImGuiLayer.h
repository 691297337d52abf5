#pragma once
// Dear ImGui in the window: the engine's immediate-mode buttons, and a debug overlay (frame time,
// object count, what the frame drew) that F3 shows and hides. It starts (its context, font and
// font texture) at the first button or the first showing of the overlay, so a screen without
// either never pays for it.
#include "engine/input/ImmediateGui.h"
#include "engine/platform/sdl/CanvasLayout.h"
#include "engine/platform/sdl/DrawCalls.h"

#include <string>

struct ImVec2;
struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

struct OverlayStats {
    float frameSeconds = 0;
    std::size_t objectCount = 0;
    DrawCounts drawn;          // the world and the UI of this frame, without the overlay itself
    float screenPixels = 0;
    bool idlePace = false;     // frames come at the idle rate: nothing on screen moves
};

class ImGuiLayer : public ImmediateGui::Backend {
public:
    // An empty fontPath keeps the GUI's built-in font.
    ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontPath, std::string rendererName,
               std::string rendererReason);
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer() override;

    // Feeds an event to ImGui; true when ImGui takes it (the pointer is over one of its widgets).
    bool ProcessEvent(const SDL_Event& event);

    // `windowPixels`: the window's drawn size. The GUI works in window points, as its mouse events do.
    void BeginFrame(const CanvasLayout& layout, Vector2 windowPixels);
    // Draws the overlay when shown, then everything ImGui was given this frame.
    void EndFrame(const OverlayStats& stats);

    bool Button(const Rect& rect, std::string_view label) override;

    void ToggleOverlay() { overlayShown_ = !overlayShown_; }
    bool overlayShown() const { return overlayShown_; }

    int fontPixels() const { return fontPixels_; }

private:
    void Start();
    // This frame's GUI frame, the GUI started first when it has not been.
    void BeginGuiFrame();
    void DrawOverlay(const OverlayStats& stats);
    // Sizes the text for a canvas of this height, drawing the font again when the size changes.
    void FitFont(int canvasHeight);
    // A rectangle of canvas pixels (top-left origin) in window points.
    ImVec2 ToPoints(float canvasX, float canvasY) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::string rendererName_;
    std::string rendererReason_;  // why that renderer was chosen
    std::string fontPath_;
    int fontPixels_ = 0;  // none drawn yet
    CanvasLayout layout_;
    Vector2 windowPixels_;
    bool started_ = false;
    bool frameBegun_ = false;  // this frame has a GUI frame to render
    float pointerX_ = 0, pointerY_ = 0;  // the mouse as the events last placed it
    bool pointerKnown_ = false;
    int buttonIndex_ = 0;  // buttons of this frame, so each gets its own ImGui window
    std::string label_;    // the label with its terminating zero, reused so a frame allocates nothing
    bool overlayShown_ = false;
    float smoothedFrameSeconds_ = 0;
};

}  // namespace engine
