#pragma once
// The browser back end: the SDL one drawing into the page's canvas, with the data folder in
// IndexedDB. The page mounts that folder before the program starts (web/save.js) and copies it
// back to IndexedDB after each committed write.
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

// The page's lasting storage, mounted by web/save.js: the store's data folder.
inline constexpr const char* kBrowserDataDirectory = "/save";

// The page's canvas follows the page (its CSS size), the browser paces the frames, and the font
// is the one preloaded with the resources.
SdlSettings BrowserSettings();

class BrowserPlatform : public SdlPlatform {
public:
    BrowserPlatform();
    void DataCommitted() override;
    // navigator.vibrate and the page's prefers-reduced-motion media query (BrowserFeel.cpp).
    void Vibrate(int milliseconds) override;
    bool PrefersReducedMotion() const override;
};

}  // namespace engine
