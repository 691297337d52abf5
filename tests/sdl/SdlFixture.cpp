#include "tests/sdl/SdlFixture.h"

#include "engine/platform/sdl/PngFiles.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/data/Resources.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace sdltest {
namespace {
// No display and no sound card needed: SDL's dummy drivers, unless whoever runs the tests names
// others. Set here, before any test opens SDL, so the tests pass however they are started.
[[maybe_unused]] const bool kDummyDrivers =
    setenv("SDL_VIDEODRIVER", "dummy", 0) == 0 && setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file);
    out << text;
}

void WriteHalvesPng(const std::filesystem::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = x < 4 ? 0xFFFF0000u : 0xFF0000FFu;
    engine::SavePng(*s, file.string().c_str());
    SDL_FreeSurface(s);
}

// The folder lives as long as the test process.
struct FixtureFolder {
    std::filesystem::path path;
    ~FixtureFolder() {
        std::error_code ec;
        // The error_code form does not throw for a failed removal; an exception leaving a
        // destructor would end the process.
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

const std::filesystem::path& FixtureResources() {
    // A static local is filled once, on the first call, and removed at normal exit. The process id
    // in the name keeps test processes that run side by side out of each other's folder.
    static const FixtureFolder folder{[] {
        auto dir = std::filesystem::temp_directory_path() / ("driftline-sdl-tests-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        WriteText(dir / "white.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#fff"/></svg>)");
        WriteText(dir / "wide.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100" fill="#fff"/></svg>)");
        WriteText(dir / "disc.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="#fff"/></svg>)");
        WriteText(dir / "wide_disc.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><ellipse cx="100" cy="50" rx="96" ry="46" fill="#fff"/></svg>)");
        WriteHalvesPng(dir / "halves.png");
        return dir;
    }()};
    return folder.path;
}

engine::SdlSettings SdlFixture::DefaultSettings() {
    engine::SdlSettings settings;
    settings.vsync = false;
    settings.frameRateLimit = 0;
    settings.mute = true;
    settings.resizable = true;
    return settings;
}

// The window size passed here replaces the one in settings. Platform, engine and scope are built
// in this order because each refers to the one before; the members are declared in the same order,
// so they are destroyed in reverse.
SdlFixture::SdlFixture(int windowWidth, int windowHeight, engine::SdlSettings settings) {
    engine::Resources::SetRoot(FixtureResources());
    settings.windowWidth = windowWidth;
    settings.windowHeight = windowHeight;
    platform_ = std::make_unique<engine::SdlPlatform>(settings);
    engine_ = std::make_unique<engine::Engine>(*platform_);
    scope_ = std::make_unique<engine::EngineScope>(*engine_);
}

// The parameter is empty once moved from, so the body uses platform_. The platform keeps the
// settings the test gave it.
SdlFixture::SdlFixture(std::unique_ptr<engine::SdlPlatform> platform) : platform_(std::move(platform)) {
    engine::Resources::SetRoot(FixtureResources());
    engine_ = std::make_unique<engine::Engine>(*platform_);
    scope_ = std::make_unique<engine::EngineScope>(*engine_);
}

void SdlFixture::Load(std::string_view sceneJson) { engine::LoadSceneText(engine_->scene(), sceneJson, "fixture.json"); }

// The result refers to pixels_, which the next call overwrites: copy it to compare two frames. A
// failed read marks the test as failed but lets it go on.
const engine::FramePixels& SdlFixture::Frame() {
    engine_->Frame();
    EXPECT_TRUE(platform_->ReadLastFrame(pixels_));
    return pixels_;
}

int SdlFixture::CountLit(int x0, int y0, int x1, int y1, int threshold) const {
    int lit = 0;
    // The rectangle is clipped to the picture, so x from -5 to 10 counts columns 0 to 9. An empty
    // or reversed range gives 0.
    for (int y = std::max(y0, 0); y < std::min(y1, pixels_.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, pixels_.width); ++x) {
            const Rgb c = At(x, y);
            if (std::max({c.r, c.g, c.b}) > threshold) ++lit;
        }
    return lit;
}

}  // namespace sdltest
