// The real game on the SDL back end (dummy driver, software renderer): the frame that reads a move
// of the finger draws the dot under it, and with vsync off nothing makes a present wait.
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/User.h"

#include "engine/loop/Engine.h"
#include "engine/platform/sdl/RasterCache.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
[[maybe_unused]] const bool kDummyDrivers =
    setenv("SDL_VIDEODRIVER", "dummy", 0) == 0 && setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

constexpr int kSettleFrames = 5;
constexpr auto kLoadDeadline = std::chrono::seconds(20);

engine::SdlSettings Settings() {
    engine::SdlSettings settings;
    settings.vsync = false;
    settings.frameRateLimit = 0;
    settings.mute = true;
    return settings;
}

void PushMouse(Uint32 type, engine::Vector2 point) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<int>(point.x), e.motion.y = static_cast<int>(point.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = static_cast<int>(point.x), e.button.y = static_cast<int>(point.y);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The game scene from the resources, seed 1, on a 540×960 window, loaded and waiting for a press.
struct DrawnGame {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("driftline-finger-" + std::to_string(getpid()));
    std::unique_ptr<engine::SdlPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::EngineScope> scope;
    engine::FramePixels pixels;

    DrawnGame() {
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(engine::RasterCacheFolderFor(data));
        platform = std::make_unique<engine::SdlPlatform>(Settings());
        engine = std::make_unique<engine::Engine>(*platform);
        scope = std::make_unique<engine::EngineScope>(*engine);
        engine->random().Seed(1);
        engine->SetDataDirectory(data);
        engine->scene().Load("scenes/game");
        // The loop runs on real time, so a fixed number of frames can end inside the opening fade,
        // whose overlay takes the press: the saves load, the first run is laid out and the fade clears.
        const auto deadline = std::chrono::steady_clock::now() + kLoadDeadline;
        while (!Ready()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the game did not get ready to play");
            engine->Frame();
        }
        engine->RunFrames(kSettleFrames);
    }
    bool Ready() const {
        const GameCore* core = engine::FindSingle<GameCore>();
        const engine::GameObject* fader = engine->scene().Find("Canvas/Fader");
        const auto* group = fader ? fader->GetComponent<engine::CanvasGroup>() : nullptr;
        // The overlay takes presses until its opacity is 0, however faint: a fast frame rate can
        // leave it at 0.01 through the settling frames.
        const bool faded = !fader || !fader->activeInHierarchy() || (group && group->alpha <= 0.0f);
        return core && core->isGameLoaded && faded;
    }
    ~DrawnGame() {
        scope.reset();
        engine.reset();
        platform.reset();
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(engine::RasterCacheFolderFor(data));
    }
    // Where a world point is drawn, in window points (the unit of mouse events).
    engine::Vector2 WindowPointOf(engine::Vector3 world) const {
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return platform->layout().CanvasToPoint({screen.x, screen.y});
    }
    void Frame() {
        engine->Frame();
        ASSERT_TRUE(platform->ReadLastFrame(pixels));
    }
    bool White(int x, int y) const {
        const std::uint32_t c = pixels.at(x, y);
        return std::min({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}) >= 245;
    }
    // The middle of the white patch nearest to a point in the last frame: the dot's core where the
    // dot is drawn under the finger; a frame of lag leaves it a step away. The glow is not as
    // white, and the trail's white is a patch of its own behind the dot.
    engine::Vector2 DrawnDot(engine::Vector2 near) const {
        int startX = -1, startY = -1;
        float nearest = 1e9f;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - near.x, static_cast<float>(y) + 0.5f - near.y);
                if (d < nearest && White(x, y)) nearest = d, startX = x, startY = y;
            }
        if (startX < 0) return {-1, -1};
        std::vector<bool> seen(pixels.argb.size());
        std::vector<std::pair<int, int>> open{{startX, startY}};
        seen[static_cast<std::size_t>(startY * pixels.width + startX)] = true;
        double sumX = 0, sumY = 0;
        int count = 0;
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            sumX += x + 0.5, sumY += y + 0.5, ++count;
            const std::pair<int, int> around[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& [nx, ny] : around) {
                if (nx < 0 || ny < 0 || nx >= pixels.width || ny >= pixels.height) continue;
                const auto index = static_cast<std::size_t>(ny * pixels.width + nx);
                if (seen[index] || !White(nx, ny)) continue;
                seen[index] = true;
                open.push_back({nx, ny});
            }
        }
        return {static_cast<float>(sumX / count), static_cast<float>(sumY / count)};
    }
};
}  // namespace

TEST(FingerToDot, TheFrameThatReadsAMoveDrawsTheDotUnderTheFinger) {
    DrawnGame game;
    GameCore& core = GameCore::GetInstance();
    User* user = GeneratorLevel::GetInstance().GetUser();
    ASSERT_NE(user, nullptr);
    engine::Vector2 finger = game.WindowPointOf(user->transform().position());
    PushMouse(SDL_MOUSEBUTTONDOWN, finger);
    game.Frame();
    ASSERT_TRUE(core.isTake) << "the press did not take the dot";

    // Sideways steps of up to a third of a unit (20 pixels) keep the dot clear of the start block's walls.
    const float steps[] = {20, 20, -20, -20, -20, 15, -5, 20};
    for (const float dx : steps) {
        finger.x += dx;
        PushMouse(SDL_MOUSEMOTION, finger);
        game.Frame();
        ASSERT_TRUE(core.isTake) << "the run ended while the finger moved";
        const engine::Vector2 dot = game.DrawnDot(finger);
        EXPECT_NEAR(dot.x, finger.x, 1.5) << "the dot is drawn where the finger was a frame or more ago";
        EXPECT_NEAR(dot.y, finger.y, 1.5);
    }
}

TEST(FingerToDot, WithVsyncOffThePresentWaitsForNoDisplayRefreshEvenWhenSdlIsToldToWait) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    engine::SdlPlatform platform(Settings());
    SDL_ResetHint(SDL_HINT_RENDER_VSYNC);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(platform.window()), &info), 0) << SDL_GetError();
    EXPECT_EQ(info.flags & SDL_RENDERER_PRESENTVSYNC, 0u);
}
