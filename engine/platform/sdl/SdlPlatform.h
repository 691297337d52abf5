#pragma once
// The desktop back end on SDL2: a portrait window keeping the 9:16 canvas with bars, drawing of
// the world, the UI and Dear ImGui into a frame that can be read back, sound, and events.
#include "engine/loop/Platform.h"
#include "engine/platform/sdl/CanvasLayout.h"
#include "engine/platform/sdl/DrawCalls.h"
#include "engine/platform/sdl/SdlRumble.h"
#include "engine/platform/sdl/FrameClock.h"
#include "engine/platform/sdl/SdlSettings.h"
#include "engine/platform/sdl/SdlVideo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

class FrameClock;
class ImGuiLayer;
class PictureCache;
class SdlAudio;
class TextDrawer;
class TouchTranslator;
class UiDrawer;
class WorldDrawer;

// The last drawn frame, window-sized, one 0xAARRGGBB value per pixel, rows from the top.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

class SdlPlatform : public Platform {
public:
    // Throws DisplayUnavailable when there is no display to open the window on.
    explicit SdlPlatform(SdlSettings settings = {});
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    float NextFrameDuration() override;
    void PollEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    Vector2 ScreenSize() const override { return layout_.size(); }
    Insets SafeInsets() const override { return layout_.safeInsets(); }
    void PlayOneShot(const std::string& clipPath, float volume) override;
    void SetMasterVolume(float volume) override;
    bool OpenURL(std::string_view url) override;
    void SetSleepTimeout(int timeout) override;
    int SleepTimeout() const override { return sleepTimeout_; }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    bool ResizeWindow(WindowSize size) override;
    void Vibrate(int milliseconds) override { rumble_.Play(milliseconds); }

    bool ReadLastFrame(FramePixels& out) const;
    SDL_Window* window() const { return video_->window(); }
    const CanvasLayout& layout() const { return layout_; }
    PictureCache& pictures() { return *pictures_; }
    // What the last drawn frame cost: draw calls, texture changes, pixels written.
    const DrawCounts& lastFrameCounts() const { return draw_->counts(); }
    bool debugOverlayShown() const;
    Pace pace() const { return pace_; }

protected:
    // The window's size in points, the unit of its mouse events; a high-density display draws more
    // pixels than that. A back end that answers otherwise fits again in its own constructor.
    virtual Vector2 WindowPoints() const;
    // The window's edges hidden by a notch or a home bar, in window points; a desktop window has none.
    virtual Insets WindowInsets() const { return {}; }
    // Where rasterised pictures are kept between starts; empty: they are not kept.
    virtual std::filesystem::path RasterFolder(const Engine& engine) const;
    // Lays the canvas out again for the window's drawn size and pixel density.
    void FitToWindow();
    // The application goes to the background (true) or comes back: held touches end, and the
    // engine's pause notification fires once for each change.
    void SetPaused(Engine& engine, bool paused);

private:
    SDL_Surface* DirectPixels() const;
    void HandleWindowEvent(Engine& engine, const SDL_Event& event);
    // How the next frame is paced, from what moved in this one.
    void DecidePace(Engine& engine);

    SdlSettings settings_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<DrawCalls> draw_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextDrawer> text_;
    std::unique_ptr<WorldDrawer> world_;
    std::unique_ptr<UiDrawer> ui_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<TouchTranslator> touches_;
    std::unique_ptr<FrameClock> clock_;
    SdlRumble rumble_;
    // Where frames are drawn so that the last one can be read back: the software renderer's window
    // surface keeps its pixels after they are shown, so it draws there directly (null); GPU
    // renderers, whose shown buffers are gone, draw into this texture and copy it to the window.
    SDL_Texture* frame_ = nullptr;
    bool drawsOnWindowSurface_ = false;
    CanvasLayout layout_;
    Vector2 windowSize_{0, 0};
    std::string rendererName_;
    float lastFrameSeconds_ = 0;
    int sleepTimeout_ = -2;  // the system's own setting
    bool ttfStarted_ = false;
    bool paused_ = false;
    bool frameDrawn_ = false;
    bool presented_ = false;  // a frame has reached the screen
    bool hidden_ = false;     // hidden or minimised: nothing is drawn
    bool eventsThisFrame_ = false;
    Pace pace_ = Pace::Full;
    std::uint64_t lastMotion_ = 0;  // performance counter at the last frame in which something moved
};

}  // namespace engine
