#pragma once
// How the SDL back end is set up; the program fills it from its command line.
#include "engine/platform/sdl/RendererChoice.h"

#include <stdexcept>
#include <string>

namespace engine {

class FontUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SdlSettings {
    std::string title = "Driftline";
    int windowWidth = 540;
    int windowHeight = 960;
    bool resizable = true;
    bool vsync = true;
    // Drawn at the display's pixel density: on a high-density screen more pixels than window points.
    bool highDensity = true;
    // Frames per second the loop is held to when the display does not pace it; 0: no limit.
    int frameRateLimit = 60;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // A font the user chose must open (FontUnavailable otherwise); without it, text is not drawn.
    bool fontRequired = false;
    bool mute = false;  // no audio device is opened
    RendererRequest renderer = RendererRequest::Auto;
    // Frames per second while nothing on screen moves but slow ambient effects; 0: always full rate.
    int idleFrameRate = 0;
};

}  // namespace engine
