// Images, fills, text and group opacity drawn through the SDL back end, read back pixel by pixel.
// The 1080×1920 canvas is drawn at half size in the 540×960 window.
#include "tests/sdl/SdlFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/DrawCalls.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/platform/sdl/TextDrawer.h"
#include "engine/platform/sdl/UiDrawer.h"
#include "engine/scene/GameObject.h"

#include <filesystem>

#include <fmt/format.h>
#include <gtest/gtest.h>

using sdltest::Rgb;
using sdltest::SdlFixture;

namespace {
// A canvas holding one element of 400×400 reference units at its centre: 200×200 pixels at
// (170..370, 380..580) in the window.
std::string CanvasWith(std::string_view components, std::string_view canvasExtra = "") {
    return fmt::format(R"({{"objects": [{}, {{"name": "Canvas", "components": [{{"type": "Canvas"}}{}],
        "children": [{{"name": "Element", "components": [{{"type": "RectTransform", "sizeDelta": [400, 400]}}, {}]}}]}}]}})",
                       sdltest::kCamera, canvasExtra, components);
}
constexpr int kLeft = 170, kTop = 380, kSize = 200;

// Where a point given in fractions of the element (from its top left) lands in the window.
Rgb At(const SdlFixture& f, float fx, float fy) {
    return f.At(kLeft + static_cast<int>(fx * kSize), kTop + static_cast<int>(fy * kSize));
}
float LitFraction(const SdlFixture& f) {
    return static_cast<float>(f.CountLit(kLeft, kTop, kLeft + kSize, kTop + kSize)) / (kSize * kSize);
}

int CountErrorsMentioning(std::string_view text) {
    int n = 0;
    for (const auto& line : engine::Log::Recorded())
        if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
    return n;
}
}  // namespace

TEST(UiDrawing, FillAmountShowsThatShareOfTheImageFromItsOrigin) {
    struct Case {
        const char* method;
        int origin;
        bool clockwise;
        float amount;
        float litX, litY, darkX, darkY;  // fractions of the element from its top left
    } cases[] = {
        {"horizontal", 0, true, 0.5f, 0.25f, 0.5f, 0.75f, 0.5f},
        {"horizontal", 1, true, 0.5f, 0.75f, 0.5f, 0.25f, 0.5f},
        {"vertical", 0, true, 0.5f, 0.5f, 0.75f, 0.5f, 0.25f},   // from the bottom
        {"vertical", 1, true, 0.5f, 0.5f, 0.25f, 0.5f, 0.75f},   // from the top
        {"radial360", 0, true, 0.5f, 0.25f, 0.5f, 0.75f, 0.5f},  // from the bottom, clockwise: the left half
        {"radial360", 0, false, 0.5f, 0.75f, 0.5f, 0.25f, 0.5f}, // counter-clockwise: the right half
        {"radial360", 2, true, 0.25f, 0.75f, 0.25f, 0.25f, 0.25f},  // from the top, a quarter: top right
        {"radial360", 1, true, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f},  // from the right, three quarters: all but top right
    };
    for (const Case& c : cases) {
        const std::string what = fmt::format("{} origin {} {} at {}", c.method, c.origin, c.clockwise ? "cw" : "ccw", c.amount);
        SdlFixture f;
        f.Load(CanvasWith(fmt::format(R"({{"type": "Image", "fillMethod": "{}", "fillOrigin": {}, "fillClockwise": {},
                                           "fillAmount": {}}})",
                                      c.method, c.origin, c.clockwise, c.amount)));
        f.Frame();
        EXPECT_NEAR(LitFraction(f), c.amount, 0.02f) << what;
        EXPECT_GT(At(f, c.litX, c.litY).r, 200) << what;
        EXPECT_EQ(At(f, c.darkX, c.darkY).r, 0) << what;
        EXPECT_EQ(f.CountLit(0, 0, 540, kTop - 1), 0) << what << ": nothing above the element";
    }
}

TEST(UiDrawing, EmptyAndFullFillsShowNothingAndEverything) {
    for (const char* method : {"horizontal", "radial360"})
        for (const float amount : {0.0f, 1.0f}) {
            SdlFixture f;
            f.Load(CanvasWith(fmt::format(R"({{"type": "Image", "fillMethod": "{}", "fillAmount": {}}})", method, amount)));
            f.Frame();
            EXPECT_NEAR(LitFraction(f), amount, 0.01f) << method << " at " << amount;
        }
}

TEST(UiDrawing, APartlyFilledPictureIsCutNotSqueezed) {
    SdlFixture f;
    // Left half red, right half blue; half filled from the left shows only the red half, in place.
    f.Load(CanvasWith(R"({"type": "Image", "sprite": "halves.png", "fillAmount": 0.5})"));
    f.Frame();
    for (const float x : {0.05f, 0.25f, 0.45f}) {
        const Rgb c = At(f, x, 0.5f);
        EXPECT_GT(c.r, 200) << x;
        EXPECT_LT(c.b, 40) << x;
    }
    EXPECT_EQ(At(f, 0.75f, 0.5f).b, 0);
}

TEST(UiDrawing, TextIsDrawnInsideItsBoxAtItsAlignment) {
    struct Case {
        const char* alignment;
        float minMeanX, maxMeanX;  // where the ink's middle lies, as a fraction of the box
    } cases[] = {{"left", 0.0f, 0.3f}, {"center", 0.4f, 0.6f}, {"right", 0.7f, 1.0f}};
    for (const Case& c : cases) {
        SdlFixture f;
        f.Load(CanvasWith(fmt::format(R"({{"type": "Text", "text": "Hi", "fontSize": 120, "alignment": "{}"}})", c.alignment)));
        f.Frame();
        long sumX = 0;
        int ink = 0;
        for (int y = kTop; y < kTop + kSize; ++y)
            for (int x = kLeft; x < kLeft + kSize; ++x)
                if (f.At(x, y).r > 128) sumX += x - kLeft, ++ink;
        ASSERT_GT(ink, 200) << c.alignment;
        const float meanX = static_cast<float>(sumX) / static_cast<float>(ink) / kSize;
        EXPECT_GE(meanX, c.minMeanX) << c.alignment;
        EXPECT_LE(meanX, c.maxMeanX) << c.alignment;
        EXPECT_EQ(f.CountLit(0, 0, 540, 960) - f.CountLit(kLeft, kTop, kLeft + kSize, kTop + kSize), 0)
            << c.alignment << ": no ink outside the box";
    }
}

TEST(UiDrawing, AMissingFontIsOneClearErrorAndNoText) {
    engine::SdlSettings settings = SdlFixture::DefaultSettings();
    settings.fontPath = "/nonexistent/NoSuchFont.ttf";
    engine::Log::StartRecording();
    engine::Log::ClearRecorded();
    SdlFixture f(540, 960, settings);
    f.Load(CanvasWith(R"({"type": "Text", "text": "Hello", "fontSize": 80})"));
    for (int i = 0; i < 3; ++i) f.Frame();
    engine::Log::StopRecording();
    EXPECT_EQ(CountErrorsMentioning("/nonexistent/NoSuchFont.ttf"), 1);
    EXPECT_EQ(f.CountLit(0, 0, 540, 960), 0);
}

TEST(UiDrawing, GroupOpacityScalesEverythingBelowIt) {
    struct Case {
        const char* canvasGroup;   // on the canvas
        const char* elementGroup;  // on the element
        int expected;              // white on black, so the drawn byte is the opacity
    } cases[] = {
        {"", "", 255},
        {R"(, {"type": "CanvasGroup", "alpha": 0})", "", 0},
        {"", R"(, {"type": "CanvasGroup", "alpha": 0})", 0},
        {R"(, {"type": "CanvasGroup", "alpha": 0.5})", "", 128},
        {R"(, {"type": "CanvasGroup", "alpha": 0.5})", R"(, {"type": "CanvasGroup", "alpha": 0.5})", 64},
    };
    for (const Case& c : cases) {
        SdlFixture f;
        f.Load(CanvasWith(fmt::format(R"({{"type": "Image"}}{})", c.elementGroup), c.canvasGroup));
        f.Frame();
        EXPECT_NEAR(At(f, 0.5f, 0.5f).r, c.expected, 2) << c.canvasGroup << " / " << c.elementGroup;
        if (c.expected == 0) {
            EXPECT_EQ(f.CountLit(0, 0, 540, 960, 0), 0) << c.canvasGroup << " / " << c.elementGroup;
        }
    }
}

namespace {
int OpenFileCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}
}  // namespace

// A label whose scale changes every frame (a window opening) is drawn at a new pixel size each
// frame: that must not open the font file again for each size, nor keep every size open.
TEST(UiDrawing, ALabelDrawnAtManySizesKeepsTheFontFileOpenOnce) {
    SdlFixture f;
    f.Load(CanvasWith(R"({"type": "Text", "text": "Grow", "fontSize": 60})"));
    f.Frame();
    engine::GameObject* element = f.engine().scene().Find("Canvas/Element");
    ASSERT_NE(element, nullptr);
    const int openBefore = OpenFileCount();
    for (int step = 1; step <= 40; ++step) {
        const float scale = 1.0f + 0.05f * static_cast<float>(step);
        element->transform().localScale = {scale, scale, 1};
        f.Frame();
    }
    EXPECT_LE(OpenFileCount(), openBefore) << "a font file opened per drawn size";
    EXPECT_GT(f.CountLit(0, 0, 540, 960), 200) << "the grown label is still drawn";
}

// The UI drawn into a fresh surface by a fresh drawer, through SDL's copies or straight onto the
// surface's pixels; the scene's images lie over a picture that fills the canvas. Given `zooms`, the
// same drawer draws one frame at each scale of the object "Screen", and the frames come one after
// another.
std::vector<Uint32> DrawnUi(SdlFixture& f, bool straight, const std::vector<float>& zooms = {}) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint32> out;
    {
        engine::DrawCalls calls(renderer);
        engine::PictureCache pictures(renderer, surface->format->format);
        engine::TextDrawer text(calls, engine::SdlSettings{}.fontPath);
        engine::UiDrawer ui(calls, pictures, text);
        const std::vector<float> frames = zooms.empty() ? std::vector<float>{0} : zooms;
        for (const float zoom : frames) {
            if (zoom > 0) {
                f.engine().scene().Find("Canvas/Screen")->transform().localScale = {zoom, zoom, 1};
                f.Frame();
            }
            calls.BeginFrame();
            SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
            calls.Clear();
            ui.Draw(f.engine().scene(), engine::CanvasLayout(540, 960), straight ? surface : nullptr);
            calls.RunHeld();
            SDL_RenderFlush(renderer);
            pictures.EndFrame();
            for (int y = 0; y < surface->h; ++y)
                for (int x = 0; x < surface->w; ++x)
                    out.push_back(static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFFu);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

// Whole images laid straight onto the window's pixels must look exactly as SDL's copies of their
// textures: opaque and with alpha of their own, at full opacity and faded (128 takes its own
// loop), at rest and zooming (scaled by their parent, drawn scaled from their rest size). A
// zooming flat colour is a fill of our own, within a level of SDL's.
TEST(UiDrawing, ImagesDrawnStraightOntoTheSurfaceMatchSdlsCopies) {
    struct Case {
        float scale;
        std::vector<const char*> sprites;
        std::vector<float> alphas;  // of disc.svg, the picture with alpha of its own
        int tolerance;              // levels a channel may differ by
    } cases[] = {{1.0f, {"white.svg", "halves.png", "disc.svg"}, {1.0f, 0.62f, 128.0f / 255.0f, 0.1f}, 0},
                 {0.94f, {"halves.png", "disc.svg"}, {1.0f}, 0},
                 {0.94f, {"white.svg"}, {}, 1}};
    for (const Case& c : cases) {
        SdlFixture f;
        std::string images;
        int n = 0;
        for (const char* sprite : c.sprites)
            for (const float alpha : std::string_view(sprite) == "disc.svg" ? c.alphas : std::vector<float>{1.0f, 0.62f, 0.5f, 0.1f}) {
                images += fmt::format(R"(, {{"name": "I{}", "components": [{{"type": "RectTransform", "sizeDelta": [260, 300],
                    "anchoredPosition": [{}, {}]}}, {{"type": "Image", "sprite": "{}", "color": [0.9, 0.6, 0.3, {}]}}]}})",
                                      n, -390 + 260 * (n % 4), -700 + 330 * (n / 4), sprite, alpha);
                ++n;
            }
        f.Load(fmt::format(R"({{"objects": [{}, {{"name": "Canvas", "components": [{{"type": "Canvas"}}],
            "children": [{{"name": "Under", "components": [{{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}},
                {{"type": "Image", "sprite": "halves.png"}}]}},
              {{"name": "Screen", "scale": [{}, {}, 1], "components": [{{"type": "RectTransform", "anchorMin": [0, 0],
                "anchorMax": [1, 1]}}], "children": [{}]}}]}}]}})",
                           sdltest::kCamera, c.scale, c.scale, images.substr(2)));
        f.Frame();  // the scene wakes and lays itself out
        const std::vector<Uint32> theirs = DrawnUi(f, false), mine = DrawnUi(f, true);
        ASSERT_EQ(mine.size(), theirs.size());
        int differing = 0, first = -1, drawn = 0;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(static_cast<int>((mine[i] >> shift) & 0xFF) - static_cast<int>((theirs[i] >> shift) & 0xFF)));
            if (most > c.tolerance && differing++ == 0) first = static_cast<int>(i);
            drawn += theirs[i] != 0xFF0000u && theirs[i] != 0x0000FFu;  // neither half of the picture under them
        }
        EXPECT_EQ(differing, 0) << "scale " << c.scale << ", " << c.sprites.front() << ": first at " << first % 540 << ","
                                << first / 540;
        EXPECT_GT(drawn, 540 * 960 / 10) << "the images were drawn";
    }
}

// A zoom drawn frame after frame by one drawer, growing and then shrinking, with pictures of
// different sizes in each frame: every frame must look as SDL's copies of that frame alone.
TEST(UiDrawing, AZoomDrawnFrameAfterFrameMatchesSdlsCopiesOfEachFrame) {
    SdlFixture f;
    f.Load(fmt::format(R"({{"objects": [{}, {{"name": "Canvas", "components": [{{"type": "Canvas"}}],
        "children": [{{"name": "Under", "components": [{{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}},
            {{"type": "Image", "sprite": "halves.png"}}]}},
          {{"name": "Screen", "components": [{{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}}],
            "children": [
              {{"name": "Small", "components": [{{"type": "RectTransform", "sizeDelta": [200, 160], "anchoredPosition": [-300, -500]}},
                {{"type": "Image", "sprite": "disc.svg", "color": [0.9, 0.6, 0.3, 1]}}]}},
              {{"name": "Large", "components": [{{"type": "RectTransform", "sizeDelta": [900, 1100], "anchoredPosition": [60, 200]}},
                {{"type": "Image", "sprite": "halves.png", "color": [0.9, 0.6, 0.3, 0.5]}}]}}]}}]}}]}})",
                       sdltest::kCamera));
    f.Frame();
    const std::vector<float> zooms{0.9f, 0.94f, 0.97f, 0.99f, 0.95f, 0.92f};
    const std::vector<Uint32> mine = DrawnUi(f, true, zooms);
    std::vector<Uint32> theirs;
    for (const float zoom : zooms) {
        const std::vector<Uint32> frame = DrawnUi(f, false, {zoom});
        theirs.insert(theirs.end(), frame.begin(), frame.end());
    }
    ASSERT_EQ(mine.size(), theirs.size());
    constexpr std::size_t kFrame = 540 * 960;
    for (std::size_t frame = 0; frame < zooms.size(); ++frame) {
        int differing = 0;
        for (std::size_t i = frame * kFrame; i < (frame + 1) * kFrame; ++i) differing += mine[i] != theirs[i];
        EXPECT_EQ(differing, 0) << "zoom " << zooms[frame];
    }
}
