// Which renderer `auto` takes from what is known of the machine's GL, and what it says about why.
#include "engine/platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using engine::GlFacts;
using engine::RendererRequest;

GlFacts Probed(std::string glRenderer, std::string error = {}) {
    GlFacts facts;
    facts.probed = true;
    facts.glRenderer = std::move(glRenderer);
    facts.probeError = std::move(error);
    return facts;
}
GlFacts NoGpu() {
    GlFacts facts;
    facts.gpuDevicePresent = false;
    return facts;
}
GlFacts Forced() {
    GlFacts facts;
    facts.forcedSoftware = true;
    return facts;
}

struct Case {
    const char* what;
    RendererRequest request;
    const char* videoDriver;
    GlFacts facts;
    const char* driver;
    const char* reasonHas;  // a part of the reason the log and the overlay show
};

TEST(RendererChoice, AutoTakesGlOnlyWhereAGpuDrawsIt) {
    const Case cases[] = {
        {"Mesa on the CPU", RendererRequest::Auto, "x11", Probed("llvmpipe (LLVM 15.0.6, 256 bits)"), "software", "llvmpipe"},
        {"Mesa's reference rasteriser", RendererRequest::Auto, "wayland", Probed("softpipe"), "software", "softpipe"},
        {"the old Mesa fallback", RendererRequest::Auto, "x11", Probed("Software Rasterizer"), "software", "CPU"},
        {"a CPU Vulkan layer under GL", RendererRequest::Auto, "x11", Probed("ANGLE (Google, SwiftShader Device)"), "software", "SwiftShader"},
        {"an Intel GPU", RendererRequest::Auto, "x11", Probed("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), "opengl", "UHD Graphics"},
        {"an NVIDIA GPU", RendererRequest::Auto, "x11", Probed("NVIDIA GeForce RTX 3060/PCIe/SSE2"), "opengl", "GeForce"},
        {"an AMD GPU on Wayland", RendererRequest::Auto, "wayland", Probed("AMD Radeon RX 6600 (radeonsi, navi23)"), "opengl", "Radeon"},
        {"GL would not start", RendererRequest::Auto, "x11", Probed("", "Couldn't find matching GLX visual"), "software", "GLX visual"},
        {"no GPU device at all", RendererRequest::Auto, "x11", NoGpu(), "software", "no GPU device"},
        {"software GL forced", RendererRequest::Auto, "x11", Forced(), "software", "LIBGL_ALWAYS_SOFTWARE"},
        {"a driver that shows nothing", RendererRequest::Auto, "dummy", GlFacts{}, "software", "dummy"},
        {"software asked for on a GPU", RendererRequest::Software, "x11", Probed("NVIDIA GeForce RTX 3060/PCIe/SSE2"), "software", "asked for"},
        {"GL asked for on the CPU", RendererRequest::OpenGL, "x11", NoGpu(), "opengl", "asked for"},
        {"GL ES asked for", RendererRequest::OpenGLES2, "x11", NoGpu(), "opengles2", "asked for"},
    };
    for (const Case& c : cases) {
        const engine::RendererChoice choice = engine::ChooseRenderer(c.request, c.videoDriver, c.facts);
        EXPECT_EQ(choice.driver, c.driver) << c.what;
        EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << c.what << ": " << choice.reason;
    }
}

// The probe costs a child process and a GL start: it runs only when nothing cheaper settles it.
TEST(RendererChoice, GlIsProbedOnlyWhenNothingCheaperDecides) {
    struct ProbeCase {
        const char* what;
        RendererRequest request;
        const char* videoDriver;
        GlFacts facts;
        bool probe;
    };
    const ProbeCase cases[] = {
        {"a GPU device under auto", RendererRequest::Auto, "x11", GlFacts{}, true},
        {"the display not known yet", RendererRequest::Auto, "", GlFacts{}, true},
        {"no GPU device", RendererRequest::Auto, "x11", NoGpu(), false},
        {"software GL forced", RendererRequest::Auto, "x11", Forced(), false},
        {"a driver that shows nothing", RendererRequest::Auto, "offscreen", GlFacts{}, false},
        {"already probed", RendererRequest::Auto, "x11", Probed("llvmpipe"), false},
        {"a renderer named", RendererRequest::OpenGL, "x11", GlFacts{}, false},
    };
    for (const ProbeCase& c : cases) EXPECT_EQ(engine::NeedsGlProbe(c.request, c.videoDriver, c.facts), c.probe) << c.what;
}

TEST(RendererChoice, OnlyTheFourNamesAreAccepted) {
    for (const char* name : {"auto", "software", "opengl", "opengles2"}) {
        const auto request = engine::ParseRendererRequest(name);
        ASSERT_TRUE(request) << name;
        EXPECT_EQ(engine::RendererRequestName(*request), name);
    }
    for (const char* name : {"", "Auto", "gl", "opengl ", "vulkan"}) EXPECT_FALSE(engine::ParseRendererRequest(name)) << name;
}
}  // namespace
