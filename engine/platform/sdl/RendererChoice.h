#pragma once
// Which of SDL's renderers the window gets, and why. A GL that is itself a software rasteriser
// (llvmpipe, softpipe, swrast...) costs more than SDL's own software renderer and maps tens of
// MiB of libraries, so `auto` takes GL only where the machine draws it on a GPU.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererRequest { Auto, Software, OpenGL, OpenGLES2 };

// "auto", "software", "opengl", "opengles2"; none for anything else.
std::optional<RendererRequest> ParseRendererRequest(std::string_view text);
std::string_view RendererRequestName(RendererRequest request);

// What could be learnt of the machine's GL without loading it into this process.
struct GlFacts {
    bool gpuDevicePresent = true;  // a render node or a vendor's device file exists
    bool forcedSoftware = false;   // LIBGL_ALWAYS_SOFTWARE is set
    bool probed = false;           // a child process opened a GL context
    std::string glRenderer;        // its GL_RENDERER, when probed and it answered
    std::string probeError;        // why the probe found no GL, when probed and it did not
};

struct RendererChoice {
    std::string driver;  // SDL's name of the render driver: "software", "opengl", "opengles2"
    std::string reason;  // a short phrase for the log and the debug overlay
};

// True for the GL_RENDERER strings of GL implementations that rasterise on the CPU.
bool IsSoftwareGl(std::string_view glRenderer);

// `videoDriver` is SDL's current video driver: those that show nothing have no GL worth probing.
// Auto asks for a probe only when the cheaper facts leave the answer open (see NeedsGlProbe).
RendererChoice ChooseRenderer(RendererRequest request, std::string_view videoDriver, const GlFacts& facts);
bool NeedsGlProbe(RendererRequest request, std::string_view videoDriver, const GlFacts& facts);

// The facts read without a probe: device files and the environment.
GlFacts ReadGlFacts();
// Opens a hidden GL window in a child process (forked before this process opens its display) and
// reads its GL_RENDERER, so that this process never maps the GL libraries. Fills the probe fields.
void ProbeGl(GlFacts& facts);

}  // namespace engine
