// A high-density display: the window has half as many points as the pixels drawn, as on a phone or
// a desktop screen at double scale. The frame is drawn at the full pixel size, and a touch given in
// window points lands on what is drawn under it: a world object, a UI element, a GUI button.
#include "tests/sdl/SdlFixture.h"

#include "engine/input/ImmediateGui.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using sdltest::SdlFixture;

namespace {
// SDL's dummy driver has one pixel per point; this one reports half as many points as pixels.
class HalfPointsPlatform : public engine::SdlPlatform {
public:
    explicit HalfPointsPlatform(engine::SdlSettings settings) : SdlPlatform(std::move(settings)) { FitToWindow(); }

protected:
    engine::Vector2 WindowPoints() const override {
        const engine::Vector2 points = SdlPlatform::WindowPoints();
        return {points.x / 2, points.y / 2};
    }
};

std::unique_ptr<engine::SdlPlatform> HalfPoints(int width, int height) {
    engine::SdlSettings settings = SdlFixture::DefaultSettings();
    settings.windowWidth = width;
    settings.windowHeight = height;
    return std::make_unique<HalfPointsPlatform>(settings);
}

struct PressRecorder : engine::Component {
    int presses = 0;
    void OnPressBegin() override { ++presses; }
};
struct PointerRecorder : engine::Component {
    int downs = 0;
    engine::Vector2 at{-1, -1};
    void OnPointerDown(const engine::PointerEvent& e) override {
        ++downs;
        at = e.screenPosition;
    }
};
struct ButtonUser : engine::Component {
    engine::Rect rect;
    int clicks = 0;
    void OnGUI() override {
        if (engine::Gui::Button(rect, "Press")) ++clicks;
    }
};

// The centre, in window pixels, of the pixels of one colour; {-1, -1} when there are none.
engine::Vector2 CentreOf(const SdlFixture& f, sdltest::Rgb colour) {
    int x0 = f.pixels().width, y0 = f.pixels().height, x1 = -1, y1 = -1;
    for (int y = 0; y < f.pixels().height; ++y)
        for (int x = 0; x < f.pixels().width; ++x) {
            const sdltest::Rgb c = f.At(x, y);
            if (c.r != colour.r || c.g != colour.g || c.b != colour.b) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (x1 < 0) return {-1, -1};
    return {(static_cast<float>(x0) + static_cast<float>(x1) + 1) / 2, (static_cast<float>(y0) + static_cast<float>(y1) + 1) / 2};
}

void PushMouse(Uint32 type, engine::Vector2 point) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(point.x);
    e.button.y = static_cast<int>(point.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
}  // namespace

TEST(PixelDensity, TheFrameIsDrawnAtThePixelSizeAndATouchInPointsLandsOnWhatIsDrawnThere) {
    // A wide window, so the canvas has bars: 1000×960 pixels, 500×480 points, canvas 540×960 at x = 230.
    SdlFixture f(HalfPoints(1000, 960));
    f.Load(fmt::format(R"({{"objects": [{},
        {{"name": "Box", "position": [2, 3, 0], "components": [{{"type": "SpriteRenderer", "sprite": "white.svg"}}]}},
        {{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [{{"name": "Element", "components": [
            {{"type": "RectTransform", "anchoredPosition": [-200, -400], "sizeDelta": [200, 200]}},
            {{"type": "Image", "color": [1, 0, 0, 1]}}]}}]}}]}})",
                       sdltest::kCamera));
    engine::GameObject& box = *f.engine().scene().Find("Box");
    box.AddComponent<engine::BoxCollider2D>();
    auto* pressed = box.AddComponent<PressRecorder>();
    auto* pointed = f.engine().scene().Find("Canvas/Element")->AddComponent<PointerRecorder>();
    f.Frame();

    EXPECT_EQ(f.pixels().width, 1000);
    EXPECT_EQ(f.pixels().height, 960);
    EXPECT_FLOAT_EQ(f.platform().ScreenSize().x, 540);
    EXPECT_FLOAT_EQ(f.platform().ScreenSize().y, 960);

    // The box is one unit square at (2, 3): 60×60 pixels; the element 100×100 pixels.
    const engine::Vector2 boxDrawn = CentreOf(f, {255, 255, 255});
    const engine::Vector2 elementDrawn = CentreOf(f, {255, 0, 0});
    ASSERT_GE(boxDrawn.x, 0) << "the box was not drawn";
    ASSERT_GE(elementDrawn.x, 0) << "the element was not drawn";
    EXPECT_NEAR(boxDrawn.x, 230 + 270 + 2 * 60, 1);
    EXPECT_NEAR(boxDrawn.y, 480 - 3 * 60, 1);

    PushMouse(SDL_MOUSEBUTTONDOWN, {boxDrawn.x / 2, boxDrawn.y / 2});
    f.Frame();
    EXPECT_EQ(pressed->presses, 1) << "a touch on the drawn box presses it";
    ASSERT_EQ(engine::Input::touchCount(), 1);
    const engine::Vector2 touch = engine::Input::GetTouch(0).position;
    const engine::Vector3 world = engine::Camera::main()->ScreenToWorldPoint({touch.x, touch.y, 0});
    EXPECT_NEAR(world.x, 2, 1.0 / 60 * 2) << "the touch's world point is where the box is drawn";
    EXPECT_NEAR(world.y, 3, 1.0 / 60 * 2);
    PushMouse(SDL_MOUSEBUTTONUP, {boxDrawn.x / 2, boxDrawn.y / 2});
    f.Frame();

    PushMouse(SDL_MOUSEBUTTONDOWN, {elementDrawn.x / 2, elementDrawn.y / 2});
    f.Frame();
    EXPECT_EQ(pointed->downs, 1) << "a touch on the drawn element reaches it";
    EXPECT_EQ(pressed->presses, 1);
    EXPECT_NEAR(pointed->at.x, elementDrawn.x - 230, 2) << "canvas pixels, from the bottom left";
    EXPECT_NEAR(pointed->at.y, 960 - elementDrawn.y, 2);
    PushMouse(SDL_MOUSEBUTTONUP, {elementDrawn.x / 2, elementDrawn.y / 2});
    f.Frame();
}

TEST(PixelDensity, GuiButtonsAreDrawnAtTheirPixelRectangleAndClickedThroughPoints) {
    SdlFixture f(HalfPoints(540, 960));
    auto* user = f.engine().scene().CreateObject("Gui").AddComponent<ButtonUser>();
    user->rect = {20, 30, 200, 80};  // canvas pixels
    f.Frame();
    EXPECT_GT(f.CountLit(25, 35, 215, 105, 20), 200 * 70 / 2) << "inside the button's pixels";
    EXPECT_EQ(f.CountLit(225, 0, 540, 960, 20), 0) << "right of it";
    EXPECT_EQ(f.CountLit(0, 115, 540, 960, 20), 0) << "below it";

    // The middle of the button is at pixel (120, 70): point (60, 35).
    SDL_WarpMouseInWindow(f.platform().window(), 60, 35);
    f.Frame();
    PushMouse(SDL_MOUSEBUTTONDOWN, {60, 35});
    f.Frame();
    EXPECT_EQ(engine::Input::touchCount(), 0) << "the button took the press";
    PushMouse(SDL_MOUSEBUTTONUP, {60, 35});
    f.Frame();
    f.Frame();
    EXPECT_EQ(user->clicks, 1);
}
