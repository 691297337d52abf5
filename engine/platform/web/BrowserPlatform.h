#pragma once
// The browser back end: the SDL one drawing into the page's canvas, with the data folder in
// IndexedDB. The page mounts that folder before the program starts (web/save.js) and copies it
// back to IndexedDB after each committed write.
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

// The page's lasting storage, mounted by web/save.js: the store's data folder.
inline constexpr const char* kBrowserDataDirectory = "/save";

// The page's canvas follows the page (its CSS size) at the screen's pixel density, the browser
// paces the frames, and the font is the one preloaded with the resources.
SdlSettings BrowserSettings();

class BrowserPlatform : public SdlPlatform {
public:
    BrowserPlatform();
    void DataCommitted() override;
    // A new player's store is created after the first frame: SQLite's code then compiles later.
    bool StoreMayOpenLate() const override { return true; }
    // navigator.vibrate and the page's prefers-reduced-motion media query (BrowserFeel.cpp).
    void Vibrate(int milliseconds) override;
    bool PrefersReducedMotion() const override;
    // The page is hidden, or turned to landscape on a phone (true), or back: the frame loop and
    // the sound stop, the save is copied to lasting storage and the engine hears of the pause.
    void SetPagePaused(Engine& engine, bool paused);
    bool pagePaused() const { return pagePaused_; }

protected:
    // The page's CSS safe-area insets (the notch, the home bar), read by web/page.js.
    Insets WindowInsets() const override;
    // None: the page's files beside the save live in memory and are gone at the next start, so
    // writing rasters there would only cost the first frame time and memory.
    std::filesystem::path RasterFolder(const Engine&) const override { return {}; }

private:
    bool pagePaused_ = false;
};

}  // namespace engine
