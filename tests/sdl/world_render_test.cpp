// Sprites and particles drawn through the SDL back end, read back pixel by pixel.
#include "tests/sdl/SdlFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using sdltest::Rgb;
using sdltest::SdlFixture;

namespace {
std::string Sprite(std::string_view name, std::string_view position, std::string_view fields) {
    return fmt::format(R"({{"name": "{}", "position": {}, "components": [{{"type": "SpriteRenderer", {}}}]}})", name,
                       position, fields);
}
std::string Scene(std::initializer_list<std::string> objects, std::string_view camera = sdltest::kCamera) {
    std::string text = fmt::format(R"({{"objects": [{})", camera);
    for (const auto& o : objects) text += ",\n" + o;
    return text + "]}";
}
void ExpectNear(Rgb actual, Rgb expected, int tolerance, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}
}  // namespace

// The camera shows 9 units across at every shape: a window from 9:16 to 9:21 is filled whole and
// sees farther up and down, a wider or a taller one gets bars.
TEST(WorldDrawing, PlacesSpritesThroughTheCameraInsideTheCanvasBars) {
    struct Case {
        int windowWidth, windowHeight;
        int canvasX, canvasY, canvasWidth, canvasHeight;
    } cases[] = {{540, 960, 0, 0, 540, 960},   {1000, 960, 230, 0, 540, 960}, {540, 1200, 0, 0, 540, 1200},
                 {540, 1400, 0, 70, 540, 1260}, {270, 480, 0, 0, 270, 480}};
    for (const Case& c : cases) {
        const std::string what = fmt::format("window {}x{}", c.windowWidth, c.windowHeight);
        SdlFixture f(c.windowWidth, c.windowHeight);
        // The camera looks at (0, 1); the sprite, one unit square, sits at (2, 3).
        f.Load(Scene({Sprite("Box", "[2, 3, 0]", R"("sprite": "white.svg")")},
                     R"({"name": "Cam", "tag": "MainCamera", "position": [0, 1, -10],
                         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0, 0, 0.5, 1]}]})"));
        f.Frame();
        const float ppu = static_cast<float>(c.canvasWidth) / 9.0f;
        const float cx = static_cast<float>(c.canvasX) + c.canvasWidth / 2.0f + 2 * ppu;
        const float cy = static_cast<float>(c.canvasY) + c.canvasHeight / 2.0f - 2 * ppu;
        auto at = [&](float dx, float dy) { return f.At(static_cast<int>(cx + dx * ppu), static_cast<int>(cy - dy * ppu)); };

        ExpectNear(at(0, 0), {255, 255, 255}, 2, what + ": centre");
        ExpectNear(at(0.4f, 0.4f), {255, 255, 255}, 2, what + ": inside the corner");
        ExpectNear(at(0.6f, 0), {0, 0, 128}, 2, what + ": right of it");
        ExpectNear(at(0, -0.6f), {0, 0, 128}, 2, what + ": below it");
        ExpectNear(f.At(c.canvasX + 1, c.canvasY + 1), {0, 0, 128}, 2, what + ": canvas corner");
        if (c.canvasX > 0) ExpectNear(f.At(c.canvasX - 2, 10), {0, 0, 0}, 0, what + ": side bar");
        if (c.canvasY > 0) ExpectNear(f.At(10, c.canvasY - 2), {0, 0, 0}, 0, what + ": top bar");
        EXPECT_EQ(f.pixels().width, c.windowWidth) << what;
    }
}

TEST(WorldDrawing, HigherSortingOrderDrawsOnTopAndTiesKeepCreationOrder) {
    struct Case {
        int firstOrder, secondOrder;
        bool firstOnTop;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, false}, {-5, -6, true}};
    for (const Case& c : cases) {
        SdlFixture f;
        f.Load(Scene({Sprite("First", "[0, 0, 0]",
                             fmt::format(R"("sprite": "white.svg", "color": [1, 0, 0, 1], "sortingOrder": {})", c.firstOrder)),
                      Sprite("Second", "[0, 0, 0]",
                             fmt::format(R"("sprite": "white.svg", "color": [0, 1, 0, 1], "sortingOrder": {})", c.secondOrder))}));
        f.Frame();
        const Rgb centre = f.At(270, 480);
        EXPECT_EQ(centre.r > 200, c.firstOnTop) << c.firstOrder << " vs " << c.secondOrder;
        EXPECT_EQ(centre.g > 200, !c.firstOnTop) << c.firstOrder << " vs " << c.secondOrder;
    }
}

TEST(WorldDrawing, AdditiveBlendingBrightensAndAlphaBlendingMixes) {
    struct Case {
        const char* blend;
        float alpha;
        Rgb expected;
    } cases[] = {
        {"additive", 1.0f, {179, 128, 102}},  // (0.4, 0.2, 0.1) + 0.3
        {"additive", 0.5f, {140, 89, 64}},    // (0.4, 0.2, 0.1) + 0.15
        {"alpha", 0.5f, {89, 64, 51}},        // halfway between base and 0.3
        {"alpha", 1.0f, {77, 77, 77}},        // covers the base
    };
    for (const Case& c : cases) {
        SdlFixture f;
        f.Load(Scene({Sprite("Base", "[0, 0, 0]", R"("sprite": "white.svg", "color": [0.4, 0.2, 0.1, 1])"),
                      Sprite("Top", "[0, 0, 0]",
                             fmt::format(R"("sprite": "white.svg", "color": [0.3, 0.3, 0.3, {}], "blend": "{}", "sortingOrder": 1)",
                                         c.alpha, c.blend))}));
        f.Frame();
        ExpectNear(f.At(270, 480), c.expected, 3, fmt::format("{} at alpha {}", c.blend, c.alpha));
    }
}

TEST(WorldDrawing, RotatesCounterClockwiseAndScalesWithTheObject) {
    struct Case {
        float angle;
        float litX, litY, darkX, darkY;  // world points on and off the turned bar
    } cases[] = {{0, 0, 1.5f, 1.5f, 0}, {90, -1.5f, 0, 0, 1.5f}, {45, -1, 1, 1, 1}};
    for (const Case& c : cases) {
        SdlFixture f;
        // A bar 0.2 wide and 4 tall, drawn at size 0.1 x 2 with scale 2.
        f.Load(Scene({fmt::format(R"({{"name": "Bar", "rotation": [0, 0, {}], "scale": [2, 2, 1],
                                       "components": [{{"type": "SpriteRenderer", "sprite": "white.svg", "size": [0.1, 2]}}]}})",
                                  c.angle)}));
        f.Frame();
        auto at = [&](float x, float y) { return f.At(static_cast<int>(270 + 60 * x), static_cast<int>(480 - 60 * y)); };
        EXPECT_GT(at(c.litX, c.litY).r, 200) << c.angle;
        EXPECT_LT(at(c.darkX, c.darkY).r, 10) << c.angle;
    }
}

TEST(WorldDrawing, NegativeScaleMirrorsThePicture) {
    for (const float scaleX : {1.0f, -1.0f}) {
        SdlFixture f;
        f.Load(Scene({fmt::format(R"({{"name": "Halves", "scale": [{}, 1, 1],
                                       "components": [{{"type": "SpriteRenderer", "sprite": "halves.png", "size": [4, 2]}}]}})",
                                  scaleX)}));
        f.Frame();
        const Rgb left = f.At(270 - 60, 480), right = f.At(270 + 60, 480);
        const bool mirrored = scaleX < 0;
        EXPECT_EQ(left.r > 200 && left.b < 50, !mirrored) << scaleX;
        EXPECT_EQ(right.b > 200 && right.r < 50, !mirrored) << scaleX;
        EXPECT_EQ(left.b > 200, mirrored) << scaleX;
    }
}

TEST(WorldDrawing, ParticlesAreDrawnAtTheirPlaceWithTheirPicture) {
    struct Case {
        const char* sprite;
        bool cornerLit;  // a soft disc leaves the corners of its square dark; a square picture does not
    } cases[] = {{"", false}, {"white.svg", true}};
    for (const Case& c : cases) {
        SdlFixture f;
        f.Load(Scene({fmt::format(R"({{"name": "Burst", "position": [-2, -2, 0],
            "components": [{{"type": "ParticleSystem", "rateOverTime": 0, "bursts": [{{"time": 0, "count": 3}}],
                             "startSpeed": 0, "shapeRadius": 0, "startSize": 2, "startLifetime": 10,
                             "startColor": [0, 1, 0, 1], "sprite": "{}"}}]}})",
                                  c.sprite)}));
        f.Frame();
        const int x = 270 - 120, y = 480 + 120;
        EXPECT_GT(f.At(x, y).g, 200) << c.sprite;
        EXPECT_EQ(f.At(x, y).r, 0) << c.sprite;
        EXPECT_EQ(f.At(x - 55, y - 55).g > 100, c.cornerLit) << c.sprite;
        EXPECT_EQ(f.At(x + 100, y).g, 0) << c.sprite;
    }
}

TEST(PictureCache, RasterisesSvgAtTheDrawnSizeOncePerSizeStep) {
    SdlFixture f;
    engine::PictureCache& pictures = f.platform().pictures();
    struct Case {
        const char* path;
        float width, height;
        int rasterisedAfter;
        int minTextureWidth, minTextureHeight;
    } cases[] = {
        {"disc.svg", 100, 100, 1, 100, 100},
        {"disc.svg", 100, 100, 1, 100, 100},  // the same size again: kept
        {"disc.svg", 103, 101, 1, 103, 101},  // within the same size step
        {"disc.svg", 300, 300, 2, 300, 300},
        {"wide_disc.svg", 100, 100, 3, 200, 100},  // a 2:1 picture must be wide enough to cover the height too
    };
    for (const Case& c : cases) {
        SDL_Surface* source = pictures.Source(c.path, c.width, c.height);
        ASSERT_NE(source, nullptr) << c.path;
        const int w = source->w, h = source->h;
        EXPECT_GE(w, c.minTextureWidth) << c.path << " at " << c.width;
        EXPECT_GE(h, c.minTextureHeight) << c.path << " at " << c.width;
        EXPECT_LT(w, c.minTextureWidth * 5 / 4) << c.path << " at " << c.width;
        EXPECT_EQ(pictures.rasterisedCount(), c.rasterisedAfter) << c.path << " at " << c.width;
    }
}

// The first frame's drawn sizes are kept on disk already scaled: the next launch draws the same
// pixels without rasterising or scaling anything, and so does its next tint.
TEST(PictureCache, TheNextLaunchDrawsItsFirstFrameFromTheKeptDrawnSizes) {
    const auto data = std::filesystem::temp_directory_path() / ("driftline-first-frame-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(engine::RasterCacheFolderFor(data));
    const std::string scene = Scene({Sprite("Disc", "[0, 0, 0]", R"("sprite": "disc.svg", "color": [1, 0.5, 0.25, 1], "size": [7, 7])"),
                                     Sprite("Wide", "[0, 5, 0]", R"("sprite": "wide_disc.svg", "color": [0, 1, 1, 0.5], "size": [6, 3])")});
    std::vector<engine::FramePixels> frames[2];
    int rasterised[2] = {};
    for (int launch = 0; launch < 2; ++launch) {
        SdlFixture f;
        f.engine().SetDataDirectory(data);
        f.Load(scene);
        frames[launch].push_back(f.Frame());
        rasterised[launch] = f.platform().pictures().rasterisedCount();
        f.engine().scene().Find("Disc")->GetComponent<engine::SpriteRenderer>()->color = {0.2f, 1, 0.6f, 0.8f};
        frames[launch].push_back(f.Frame());
    }
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(engine::RasterCacheFolderFor(data));
    EXPECT_GT(rasterised[0], 0);
    EXPECT_EQ(rasterised[1], 0) << "the second launch's first frame rasterised or read a raster to scale";
    for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(frames[0][i].argb == frames[1][i].argb) << "frame " << i;
}

// A large picture that reduces is kept on disk compactly: the next launch draws it and its next
// tint the same without rasterising, and a damaged entry is said, drawn again from the SVG (the same
// pixels) and written over, so the launch after it reads it again.
TEST(PictureCache, ALargePictureKeptCompactlyDrawsTheSameAndADamagedOneIsDrawnAgain) {
    const auto data = std::filesystem::temp_directory_path() / ("driftline-compact-" + std::to_string(getpid()));
    const auto cache = engine::RasterCacheFolderFor(data);
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(cache);
    const std::string scene = Scene({Sprite("Big", "[0, 0, 0]", R"("sprite": "disc.svg", "color": [1, 0.5, 0.25, 1], "size": [10, 10])")});
    const auto compactEntry = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(cache))
            if (entry.path().extension() == ".compact") return entry.path();
        return std::filesystem::path();
    };
    constexpr int kLaunches = 4;
    std::vector<engine::FramePixels> frames[kLaunches];
    int rasterised[kLaunches] = {};
    std::size_t warnings[kLaunches] = {};
    for (int launch = 0; launch < kLaunches; ++launch) {
        if (launch == 2) {  // a byte of the kept pixels altered
            const auto file = compactEntry();
            ASSERT_FALSE(file.empty()) << "no compact entry was kept";
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekg(-3, std::ios::end);
            const char was = static_cast<char>(bytes.get());
            bytes.seekp(-3, std::ios::end);
            bytes.put(static_cast<char>(was ^ 0x10));
        }
        engine::Log::StartRecording();
        engine::Log::ClearRecorded();
        {
            SdlFixture f;
            f.engine().SetDataDirectory(data);
            f.Load(scene);
            frames[launch].push_back(f.Frame());
            rasterised[launch] = f.platform().pictures().rasterisedCount();
            f.engine().scene().Find("Big")->GetComponent<engine::SpriteRenderer>()->color = {0.2f, 1, 0.6f, 0.8f};
            frames[launch].push_back(f.Frame());
        }
        engine::Log::StopRecording();
        for (const auto& line : engine::Log::Recorded()) warnings[launch] += line.text.find("damaged") != std::string::npos;
    }
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(cache);
    EXPECT_GT(rasterised[0], 0);
    EXPECT_EQ(rasterised[1], 0) << "the second launch rasterised what it kept";
    EXPECT_EQ(warnings[1], 0u);
    EXPECT_EQ(warnings[2], 1u) << "the damaged entry was not said";
    EXPECT_GT(rasterised[2], 0) << "the damaged entry was drawn";
    EXPECT_EQ(rasterised[3], 0) << "the damaged entry was not written over";
    EXPECT_EQ(warnings[3], 0u);
    for (int launch = 1; launch < kLaunches; ++launch)
        for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(frames[0][i].argb == frames[launch][i].argb) << "launch " << launch << ", frame " << i;
}

// A flat square is drawn from its small first raster at any size, with every pixel its colour.
TEST(PictureCache, AFlatPictureIsNeverRasterisedAtTheDrawnSize) {
    SdlFixture f;
    f.Load(Scene({Sprite("Box", "[0, 0, 0]", R"("sprite": "white.svg", "color": [1, 0.5, 0, 1], "size": [8, 14])")}));
    f.Frame();
    EXPECT_EQ(f.platform().pictures().rasterisedCount(), 0);
    SDL_Surface* source = f.platform().pictures().Source("white.svg", 480, 840);
    ASSERT_NE(source, nullptr);
    EXPECT_LE(source->w, 64);
    for (const auto& [x, y] : {std::pair{31, 61}, {270, 480}, {508, 898}}) ExpectNear(f.At(x, y), {255, 127, 0}, 1, "inside");
    ExpectNear(f.At(20, 50), {0, 0, 0}, 0, "outside");
}

namespace {
struct TextureSize {
    int width = 0, height = 0;
    bool operator==(const TextureSize&) const = default;
};
TextureSize SizeOf(SDL_Texture* texture) {
    TextureSize size;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &size.width, &size.height);
    return size;
}
}  // namespace

// A start drawn soft: the first frame's pictures at a quarter of their size, scaled up smoothly
// from the small raster that told their proportions; after it, one new sharp picture a frame when
// the budget is spent at once, until none is soft.
TEST(PictureCache, DrawsTheFirstFrameSoftThenSharpensAPictureAFrame) {
    SdlFixture f;
    engine::PictureCache& pictures = f.platform().pictures();
    EXPECT_TRUE(pictures.allSharp());
    pictures.DrawSoftFirst(0.25f, 0);
    const engine::Tint white{255, 255, 255, 255};
    const auto draw = [&](const char* path) { return pictures.Drawn(path, 200, 120, white, engine::BlendMode::Alpha); };
    const SDL_Rect part{0, 0, 200, 60};
    struct Frame {
        TextureSize disc, wide, needed;
        int rasterisedAfter;
        bool sharpAfter;
    } frames[] = {
        {{50, 30}, {50, 30}, {200, 120}, 0, false},    // soft throughout, but a part asked for is drawn exact
        {{200, 120}, {50, 30}, {200, 120}, 1, false},  // the budget allows one new sharp picture
        {{200, 120}, {200, 120}, {200, 120}, 2, true},  // a frame with nothing soft
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        const Frame& expected = frames[i];
        SDL_Texture* disc = draw("disc.svg");
        EXPECT_EQ(SizeOf(disc), expected.disc) << "frame " << i;
        EXPECT_EQ(SizeOf(draw("wide_disc.svg")), expected.wide) << "frame " << i;
        EXPECT_EQ(SizeOf(pictures.Drawn("white.svg", 200, 120, white, engine::BlendMode::Alpha, &part)), expected.needed)
            << "frame " << i;
        if (i == 0) {
            SDL_ScaleMode mode = SDL_ScaleModeNearest;
            SDL_GetTextureScaleMode(disc, &mode);
            EXPECT_EQ(mode, SDL_ScaleModeLinear);
        }
        EXPECT_EQ(pictures.rasterisedCount(), expected.rasterisedAfter) << "frame " << i;
        pictures.EndFrame();
        EXPECT_EQ(pictures.allSharp(), expected.sharpAfter) << "frame " << i;
    }
}

// A soft picture larger than its small raster is drawn at that raster's size, the GPU scaling it
// up, rather than scaled on the CPU to a quarter of its size first: a quarter holds no more detail.
TEST(PictureCache, ASoftPictureIsNoWiderThanItsSmallRaster) {
    SdlFixture f;
    engine::PictureCache& pictures = f.platform().pictures();
    pictures.DrawSoftFirst(0.25f, 0);
    const engine::Tint white{255, 255, 255, 255};
    SDL_Texture* soft = pictures.Drawn("disc.svg", 800, 480, white, engine::BlendMode::Alpha);
    EXPECT_EQ(SizeOf(soft), (TextureSize{64, 38}));
    EXPECT_EQ(pictures.rasterisedCount(), 0);
}

TEST(PictureCache, AMissingPictureIsOneErrorAndDrawsNothing) {
    SdlFixture f;
    f.Load(Scene({Sprite("Ghost", "[0, 0, 0]", R"("sprite": "nowhere.svg")")}));
    engine::Log::StartRecording();
    engine::Log::ClearRecorded();
    for (int i = 0; i < 3; ++i) f.Frame();
    engine::Log::StopRecording();
    int errors = 0;
    for (const auto& line : engine::Log::Recorded())
        if (line.level == engine::LogLevel::Error && line.text.find("nowhere.svg") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(f.CountLit(0, 0, 540, 960, 0), 0);
}

// A picture's tint is baked into its texture: a colour, an opacity or a size that changes from one
// frame to the next must show in the next frame, not the texture of the last.
TEST(WorldDrawing, ATintOrSizeThatChangesShowsInTheNextFrame) {
    struct Case {
        const char* what;
        float firstAlpha, secondAlpha;
        float secondScale;
        Rgb first, second;  // at the centre, over black
    } cases[] = {
        {"colour", 1, 1, 1, {255, 0, 0}, {0, 255, 0}},
        {"opacity", 1, 0.5f, 1, {255, 0, 0}, {0, 128, 0}},
        {"size", 1, 1, 2, {255, 0, 0}, {0, 255, 0}},
    };
    for (const Case& c : cases) {
        SdlFixture f;
        f.Load(Scene({Sprite("Box", "[0, 0, 0]", fmt::format(R"("sprite": "white.svg", "color": [1, 0, 0, {}])", c.firstAlpha))}));
        f.Frame();
        ExpectNear(f.At(270, 480), c.first, 2, std::string(c.what) + ": first frame");
        engine::GameObject& box = *f.engine().scene().Find("Box");
        auto& sprite = *box.GetComponent<engine::SpriteRenderer>();
        sprite.color = {0, 1, 0, c.secondAlpha};
        box.transform().localScale = {c.secondScale, c.secondScale, 1};
        f.Frame();
        ExpectNear(f.At(270, 480), c.second, 2, std::string(c.what) + ": second frame");
        // One unit is 60 pixels: the square's edge moves out with its scale.
        const int edge = static_cast<int>(270 + 30 * c.secondScale);
        EXPECT_GT(f.At(edge - 3, 480).g, 100) << c.what;
        EXPECT_LT(f.At(edge + 3, 480).g, 10) << c.what;
    }
}

TEST(DrawCounts, CountCallsTextureChangesAndThePixelsWrittenInsideTheCanvas) {
    struct Case {
        const char* what;
        const char* boxPosition;  // a 1 x 1 unit square, 60 x 60 pixels
        double boxPixels;
    } cases[] = {{"inside", "[0, 0, 0]", 3600}, {"half off the left edge", "[-4.5, 0, 0]", 1800}};
    for (const Case& c : cases) {
        SdlFixture f;
        f.Load(Scene({Sprite("Box", c.boxPosition, R"("sprite": "white.svg")"),
                      Sprite("Twin", c.boxPosition, R"("sprite": "white.svg", "sortingOrder": 1)"),
                      R"({"name": "Burst", "components": [{"type": "ParticleSystem", "rateOverTime": 0,
                          "bursts": [{"time": 0, "count": 3}], "startSpeed": 0, "shapeRadius": 0, "startSize": 0.5,
                          "startLifetime": 10, "sortingOrder": 2}]})"}));
        f.Frame();
        const engine::DrawCounts& counts = f.platform().lastFrameCounts();
        // The background fill, the two squares, and one batch for the three particles.
        EXPECT_EQ(counts.drawCalls, 4) << c.what;
        EXPECT_EQ(counts.textureBinds, 3) << c.what << ": the twin shares the square's texture";
        EXPECT_NEAR(counts.pixelsWritten, 540.0 * 960 + 2 * c.boxPixels + 3 * 30 * 30, 1.0) << c.what;
    }
}

// Pictures that land on untouched canvas are copied already laid over the background, in pieces
// where they also cover earlier pictures, and additive pictures are added straight onto the
// window's pixels: each band must show what blending in drawing order gives, with no seam or gap
// at the pieces' edges, and what is drawn later must still land on top.
TEST(WorldDrawing, PicturesOverTheBackgroundAndAddedLightKeepTheDrawingOrder) {
    SdlFixture f;
    // On a (0, 0, 128) background: red at half opacity from row 420 down past the bottom, green at
    // half opacity over rows 120..480, white light added over rows 360..600 and columns 150..390,
    // and an opaque grey box on top of it all over rows 450..510 and columns 240..300.
    f.Load(Scene({Sprite("Red", "[0, -5, 0]", R"("sprite": "white.svg", "size": [10, 12], "color": [1, 0, 0, 0.5])"),
                  Sprite("Green", "[0, 3, 0]", R"("sprite": "white.svg", "size": [10, 6], "color": [0, 1, 0, 0.5], "sortingOrder": 1)"),
                  Sprite("Light", "[0, 0, 0]",
                         R"("sprite": "white.svg", "size": [4, 4], "color": [0.2, 0.2, 0.2, 1], "blend": "additive", "sortingOrder": 2)"),
                  Sprite("Box", "[0, -0.5, 0]", R"("sprite": "white.svg", "size": [1, 1], "color": [0.5, 0.5, 0.5, 1], "sortingOrder": 3)")},
                 R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
                     "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0, 0, 0.5, 1]}]})"));
    f.Frame();
    const Rgb background{0, 0, 128}, green{0, 127, 64}, greenOnRed{64, 127, 32}, red{127, 0, 64};
    const auto lit = [](Rgb c) { return Rgb{c.r + 51, c.g + 51, c.b + 51}; };
    struct Case {
        const char* what;
        int x, y;
        Rgb expected;
    } cases[] = {
        {"background above both", 20, 119, background},
        {"green's top row", 20, 120, green},
        {"green over the background", 20, 419, green},
        {"green over red, first row", 20, 420, greenOnRed},
        {"green over red, last row", 20, 479, greenOnRed},
        {"red alone", 20, 480, red},
        {"red at the bottom", 539, 959, red},
        {"light on green", 200, 400, lit(green)},
        {"light on green over red", 200, 450, lit(greenOnRed)},
        {"light on red", 380, 590, lit(red)},
        {"red right of the light", 391, 590, red},
        {"the box on top of the light", 270, 500, {128, 128, 128}},
    };
    for (const Case& c : cases) ExpectNear(f.At(c.x, c.y), c.expected, 2, c.what);
}

// Only the part of a picture that shows is painted with a tint that moves; rows a scroll brings in
// must be painted with the tint of their frame, not left as they were or from an older tint.
TEST(WorldDrawing, RowsThatScrollIntoViewShowTheCurrentTint) {
    SdlFixture f;
    // A 4-unit square whose top half sticks out above the canvas (rows -120..120).
    f.Load(Scene({Sprite("Box", "[0, 8, 0]", R"("sprite": "white.svg", "size": [4, 4], "color": [1, 0, 0, 1])")}));
    f.Frame();
    engine::GameObject& box = *f.engine().scene().Find("Box");
    auto& sprite = *box.GetComponent<engine::SpriteRenderer>();
    struct Step {
        float y;  // the square's centre
        engine::Color color;
    } steps[] = {{8, {0, 1, 0, 1}}, {7, {0, 1, 0, 1}}, {6, {0, 0, 1, 1}}, {5.5f, {1, 1, 0, 1}}};
    for (const Step& s : steps) {
        sprite.color = s.color;
        box.transform().localPosition = {0, s.y, 0};
        f.Frame();
        const Rgb expected{s.color.r > 0 ? 255 : 0, s.color.g > 0 ? 255 : 0, s.color.b > 0 ? 255 : 0};
        const int top = std::max(0, static_cast<int>(480 - (s.y + 2) * 60)), bottom = static_cast<int>(480 - (s.y - 2) * 60);
        for (const int row : {top + 1, (top + bottom) / 2, bottom - 2})
            ExpectNear(f.At(270, row), expected, 2, fmt::format("row {} with the square at {}", row, s.y));
        ExpectNear(f.At(270, bottom + 2), {0, 0, 0}, 0, fmt::format("below the square at {}", s.y));
    }
}

// Tints that move every frame are laid on as pictures are drawn: the part over the background,
// the part over an earlier picture and added light must all show the tint of their own frame.
TEST(WorldDrawing, TintsThatKeepMovingShowInEveryFrame) {
    SdlFixture f;
    // As above: red at half opacity from row 420 down, green over rows 120..480, light over rows
    // 360..600 and columns 150..390; green's opacity and the light's grey move each frame.
    f.Load(Scene({Sprite("Red", "[0, -5, 0]", R"("sprite": "white.svg", "size": [10, 12], "color": [1, 0, 0, 0.5])"),
                  Sprite("Green", "[0, 3, 0]", R"("sprite": "white.svg", "size": [10, 6], "color": [0, 1, 0, 0.5], "sortingOrder": 1)"),
                  Sprite("Light", "[0, 0, 0]",
                         R"("sprite": "white.svg", "size": [4, 4], "color": [0.2, 0.2, 0.2, 1], "blend": "additive", "sortingOrder": 2)")},
                 R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
                     "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0, 0, 0.5, 1]}]})"));
    f.Frame();
    auto& green = *f.engine().scene().Find("Green")->GetComponent<engine::SpriteRenderer>();
    auto& light = *f.engine().scene().Find("Light")->GetComponent<engine::SpriteRenderer>();
    const float alphas[] = {0.6f, 0.7f, 0.8f, 0.8f, 0.9f, 0.5f};
    const float greys[] = {0.1f, 0.3f, 0.3f, 0.4f, 0.5f, 0.2f};
    for (int frame = 0; frame < 6; ++frame) {
        const float a = alphas[frame], l = greys[frame];
        green.color = {0, 1, 0, a};
        light.color = {l, l, l, 1};
        f.Frame();
        const Rgb onBackground{0, static_cast<int>(255 * a), static_cast<int>(128 * (1 - a))};
        const Rgb onRed{static_cast<int>(127 * (1 - a)), static_cast<int>(255 * a), static_cast<int>(64 * (1 - a))};
        const int added = static_cast<int>(255 * l);
        const auto lit = [&](Rgb c) { return Rgb{std::min(255, c.r + added), std::min(255, c.g + added), std::min(255, c.b + added)}; };
        const std::string when = fmt::format("frame {}", frame);
        ExpectNear(f.At(20, 300), onBackground, 2, "green over the background, " + when);
        ExpectNear(f.At(20, 450), onRed, 2, "green over red, " + when);
        ExpectNear(f.At(200, 400), lit(onBackground), 2, "light on green, " + when);
        ExpectNear(f.At(200, 450), lit(onRed), 2, "light on green over red, " + when);
    }
}
