// The SDL back end's events, screenshots and system settings, on the dummy video driver.
#include "tests/sdl/SdlFixture.h"

#include "engine/input/ImmediateGui.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/PngFiles.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/platform/sdl/TouchTranslator.h"
#include "engine/script/ScriptRunner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using sdltest::MouseButton;
using sdltest::SdlFixture;
using sdltest::WindowEvent;

namespace {
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event OfType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// SDL copies the event into its queue, where it waits until the next frame takes it out. The
// function has to return void, since ASSERT_EQ leaves it with a bare return.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Positions are in canvas pixels with y counted from the bottom, unlike the events, which count
// from the top of the window.
struct SeenTouch {
    int finger;
    engine::TouchPhase phase;
    float x, y;
};
// The touches of the current frame that began, moved or ended (not the ones holding still).
std::vector<SeenTouch> ChangedTouches() {
    std::vector<SeenTouch> seen;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        if (t.phase != engine::TouchPhase::Stationary) seen.push_back({t.fingerId, t.phase, t.position.x, t.position.y});
    }
    return seen;
}

// Keeps each call in order rather than just the last state, so a notification sent twice would
// show.
class PauseRecorder : public engine::Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Draws one button at rect, which the test sets before the first frame, and counts the frames'
// clicks as Button reports them.
class ButtonUser : public engine::Component {
public:
    engine::Rect rect;
    int clicks = 0;
    void OnGUI() override {
        if (engine::Gui::Button(rect, "Press")) ++clicks;
    }
};
}  // namespace

// Portrait windows from 9:16 to 9:21 are filled whole; other shapes get bars. Insets given in
// window points reach the canvas in its pixels, less what a bar already keeps clear.
TEST(CanvasLayout, FillsPortraitWindowsAndCarriesTheirSafeInsets) {
    struct Case {
        int width, height;
        engine::Vector2 pixelsPerPoint;
        engine::Insets windowInsets;
        engine::PixelRect canvas;
        engine::Insets safe;
    } cases[] = {
        {540, 960, {1, 1}, {}, {0, 0, 540, 960}, {}},
        {1170, 2532, {3, 3}, {0, 0, 47, 34}, {0, 0, 1170, 2532}, {0, 0, 141, 102}},  // a phone at density 3
        {1080, 2520, {1, 1}, {}, {0, 0, 1080, 2520}, {}},                            // exactly 9:21
        {960, 540, {1, 1}, {10, 10, 20, 0}, {328, 0, 304, 540}, {0, 0, 20, 0}},      // wider: side bars
        {844, 390, {1, 1}, {}, {312, 0, 219, 390}, {}},                             // a phone turned
        {720, 1800, {1, 1}, {0, 0, 100, 50}, {0, 60, 720, 1680}, {0, 0, 40, 0}},    // taller than 9:21
    };
    for (const Case& c : cases) {
        const engine::CanvasLayout layout(c.width, c.height, c.pixelsPerPoint, c.windowInsets);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(layout.canvas(), c.canvas) << what;
        EXPECT_EQ(layout.safeInsets(), c.safe) << what;
    }
}

// Plays a sequence of events on one window and compares the touches after each step. The steps
// build on each other: fingers put down in one are lifted or moved in later ones, so their order
// matters.
TEST(SdlEvents, MouseAndFingersBecomeTouchesInCanvasPixels) {
    using P = engine::TouchPhase;
    // The window is wider than 9:16: the canvas is 540×960 with a 230-pixel bar on each side.
    SdlFixture f(1000, 960);
    f.Load(std::string(R"({"objects": [)") + std::string(sdltest::kCamera) + "]}");
    f.Frame();
    struct Step {
        // All of a step's events are queued before its single frame, so that frame sees them
        // together.
        std::vector<SDL_Event> events;
        // Canvas x is window x less the 230-pixel bar, and y is turned over: the mouse at (330,
        // 100) gives (100, 860). A finger at (0.25, 0.75) is at window (250, 720), which gives
        // (20, 240). The mouse is number 0 and fingers count from 1.
        std::vector<SeenTouch> expected;
    } steps[] = {
        {{MouseButton(SDL_MOUSEBUTTONDOWN, 330, 100)}, {{0, P::Began, 100, 860}}},
        {{MouseMotion(430, 200)}, {{0, P::Moved, 200, 760}}},
        {{MouseButton(SDL_MOUSEBUTTONUP, 430, 200)}, {{0, P::Ended, 200, 760}}},
        {{MouseMotion(500, 300)}, {}},                          // no button held
        {{MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)}, {}},     // on the bar, outside the screen
        {{MouseButton(SDL_MOUSEBUTTONUP, 100, 100)}, {}},
        // SDL reports fingers as a mouse too; only the finger events count.
        {{Finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_TOUCH_MOUSEID)},
         {{1, P::Began, 270, 480}}},
        {{Finger(SDL_FINGERDOWN, 200, 0.25f, 0.75f)}, {{2, P::Began, 20, 240}}},
        {{Finger(SDL_FINGERUP, 100, 0.5f, 0.5f)}, {{1, P::Ended, 270, 480}}},
        {{Finger(SDL_FINGERDOWN, 300, 0.5f, 0.25f)}, {{1, P::Began, 270, 720}}},  // the lowest free number
        {{Finger(SDL_FINGERMOTION, 200, 0.3f, 0.75f)}, {{2, P::Moved, 70, 240}}},
    };
    int index = 0;
    for (const Step& step : steps) {
        for (const SDL_Event& e : step.events) Push(e);
        f.Frame();
        const auto seen = ChangedTouches();
        // The count is asserted first, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(seen.size(), step.expected.size()) << "step " << index;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].finger, step.expected[i].finger) << "step " << index;
            EXPECT_EQ(seen[i].phase, step.expected[i].phase) << "step " << index;
            EXPECT_FLOAT_EQ(seen[i].x, step.expected[i].x) << "step " << index;
            EXPECT_FLOAT_EQ(seen[i].y, step.expected[i].y) << "step " << index;
        }
        ++index;
    }
}

// Several events tell of the same departure or return, and the component must hear of each only
// once. A touch held at that moment has to end with the pause and must not come back afterwards.
TEST(SdlEvents, FocusAndBackgroundChangesReachThePauseNotificationOnceEach) {
    SdlFixture f;
    auto* recorder = f.engine().scene().CreateObject("Recorder").AddComponent<PauseRecorder>();
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    f.Frame();
    ASSERT_EQ(engine::Input::touchCount(), 1);

    // Losing focus, being minimized and going to the background all arrive within one frame and
    // must come out as a single true.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(OfType(SDL_APP_WILLENTERBACKGROUND));
    f.Frame();
    EXPECT_EQ(recorder->calls, std::vector<bool>{true});
    // The touch is still listed in the frame in which it ends.
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_NE(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began) << "the held touch ended";
    EXPECT_NE(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary) << "the held touch ended";

    // The button comes up while the window is away: that touch is already over.
    Push(MouseButton(SDL_MOUSEBUTTONUP, 100, 100));
    // Three events again, for one return, which must add a single false.
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(OfType(SDL_APP_DIDENTERFOREGROUND));
    f.Frame();
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
    // The button's release came before the return and must not leave a touch behind.
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

// Held on the dot, the window goes away and the button comes up outside it. SDL then still counts
// the button as held and swallows the next press, reporting only its release: that release is a
// whole click, or the first click after coming back would do nothing.
TEST(SdlEvents, TheFirstClickAfterAReleaseLostOutsideTheWindowStillClicks) {
    using P = engine::TouchPhase;
    SdlFixture f;
    f.Load(std::string(R"({"objects": [)") + std::string(sdltest::kCamera) + "]}");
    f.Frame();
    // The window has the canvas's own shape, so there are no bars: x stays as it is and only y is
    // turned over, 200 becoming 960 - 200 = 760.
    const engine::CanvasLayout layout(540, 960);
    const engine::Vector2 window{540, 960};
    struct Case {
        const char* what;
        // Handed to Resume, which then decides whether the next release without a press counts as
        // a click.
        bool releaseLost;
        std::vector<SeenTouch> expected;
    } cases[] = {
        // The button stayed down while away: its release ends a touch the pause already took.
        {"held through the pause", false, {}},
        // A touch that ended in the frame it began: the press and the release both came through.
        {"released while away", true, {{0, P::Ended, 300, 760}}},
    };
    for (const Case& c : cases) {
        // The test feeds the translator directly instead of going through SDL's queue, so it can
        // play the pause step by step. A new one for each case keeps the first case's state out of
        // the second.
        engine::TouchTranslator touches;
        touches.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), layout, window, false);
        f.Frame();
        // The order of a real pause: the translator drops what it holds, the input ends touch 0,
        // and only then does Resume say how the button was left.
        touches.Forget();
        engine::Input::Release(0);  // what the pause does to the held touch
        touches.Resume(c.releaseLost);
        f.Frame();
        // Released at another place than the press at (270, 480), so the expected (300, 760) can
        // only come from this event.
        touches.Translate(MouseButton(SDL_MOUSEBUTTONUP, 300, 200), layout, window, false);
        f.Frame();
        // In the lost-release case a press and a release within one frame show up as one touch
        // that has already ended.
        const auto seen = ChangedTouches();
        ASSERT_EQ(seen.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].phase, c.expected[i].phase) << c.what;
            EXPECT_FLOAT_EQ(seen[i].x, c.expected[i].x) << c.what;
            EXPECT_FLOAT_EQ(seen[i].y, c.expected[i].y) << c.what;
        }
        // Only that one release is taken for a click; the next ones are plain again.
        touches.Translate(MouseButton(SDL_MOUSEBUTTONUP, 300, 200), layout, window, false);
        f.Frame();
        EXPECT_TRUE(ChangedTouches().empty()) << c.what;
    }
}

// The quit event only takes effect when a frame handles it, and then it sets the engine's flag.
TEST(SdlEvents, QuitEndsTheRun) {
    SdlFixture f;
    f.Frame();
    EXPECT_FALSE(f.engine().quitRequested());
    Push(OfType(SDL_QUIT));
    f.Frame();
    EXPECT_TRUE(f.engine().quitRequested());
}

TEST(SdlWindow, AResizedWindowKeepsTheCanvasAndScreenshotsTakeTheWindowSize) {
    const auto shot = sdltest::FixtureResources() / "shot.png";
    SdlFixture f;
    EXPECT_FALSE(f.platform().SaveScreenshot(shot)) << "nothing drawn yet";
    f.Load(std::string(R"({"objects": [)") + std::string(sdltest::kCamera) +
           R"(, {"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "white.svg"}]}]})");

    SDL_SetWindowSize(f.platform().window(), 800, 960);
    f.Frame();
    EXPECT_EQ(f.platform().ScreenSize(), (engine::Vector2{540, 960}));
    ASSERT_TRUE(f.platform().SaveScreenshot(shot));

    SDL_Surface* loaded = engine::LoadPng(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 800);
    EXPECT_EQ(argb->h, 960);
    auto pixel = [&](int x, int y) { return static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFFu; };
    EXPECT_EQ(pixel(400, 480), 0xFFFFFFu) << "the sprite stays at the canvas centre";
    EXPECT_EQ(pixel(400 + 40, 480), 0u);
    EXPECT_EQ(pixel(400, 480), f.pixels().at(400, 480) & 0xFFFFFFu);
    SDL_FreeSurface(argb);
}

TEST(SdlWindow, AScriptResizesTheWindowAndTheNextScreenshotHasTheNewSize) {
    const auto shot = sdltest::FixtureResources() / "resized.png";
    SdlFixture f;
    std::ostringstream out, err;
    engine::ScriptRunner runner(f.engine(), out, err);
    struct Case {
        int width, height;
        engine::Vector2 canvas;  // the 9:16 to 9:21 area inside the window
    } cases[] = {{960, 540, {304, 540}}, {720, 1600, {720, 1600}}, {720, 1800, {720, 1680}}, {540, 960, {540, 960}}};
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_EQ(runner.RunLine("window " + size), std::nullopt) << size;
        EXPECT_EQ(f.platform().ScreenSize(), c.canvas) << size;
        ASSERT_EQ(runner.RunLine("screenshot " + shot.string()), std::nullopt) << size;
        SDL_Surface* loaded = engine::LoadPng(shot.string().c_str());
        ASSERT_NE(loaded, nullptr) << SDL_GetError();
        EXPECT_EQ(loaded->w, c.width) << size;
        EXPECT_EQ(loaded->h, c.height) << size;
        SDL_FreeSurface(loaded);
    }
}

TEST(SdlWindow, ImmediateButtonsAreDrawnAtTheirScreenRectangle) {
    SdlFixture f(700, 960);  // an 80-pixel bar on each side
    auto* user = f.engine().scene().CreateObject("Gui").AddComponent<ButtonUser>();
    user->rect = {20, 30, 200, 80};
    f.Frame();
    // On the window the button covers x 100 to 300 and y 30 to 110, counted from the top. The area
    // looked at is five pixels smaller on each side, which keeps the edges out of the count.
    EXPECT_GT(f.CountLit(80 + 25, 35, 80 + 215, 105, 20), 200 * 70 / 2) << "inside the button";
    // The empty areas stop five pixels short of the button, so softened edges do not count as a
    // misplaced button.
    EXPECT_EQ(f.CountLit(0, 0, 700, 25, 20), 0) << "above it";
    EXPECT_EQ(f.CountLit(80 + 225, 0, 700, 960, 20), 0) << "right of it";
    EXPECT_EQ(f.engine().Get<engine::ImmediateGui>().drawnButtons().size(), 1u);
}

// The width of a button label's white text, in pixels, at the button's rectangle in the canvas.
int LabelWidth(SdlFixture& f, const engine::Rect& rect) {
    // The rectangle is in window pixels here, so a caller with bars beside the canvas has to add
    // the bar's width to x.
    const int x0 = static_cast<int>(rect.x), x1 = static_cast<int>(rect.x + rect.width);
    int first = -1, last = -1;
    for (int x = x0; x < x1; ++x)
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
            const sdltest::Rgb c = f.At(x, y);
            // Tests the darkest of the three channels, so only near-white text passes and a button
            // colour that is bright in one channel does not.
            if (std::min({c.r, c.g, c.b}) < 160) continue;
            if (first < 0) first = x;
            last = x;
            // One bright pixel is enough for a column, so the search moves on to the next.
            break;
        }
    // Both ends count, hence the one added: columns 50 to 129 are 80 wide. No bright column at all
    // gives 0.
    return first < 0 ? 0 : last - first + 1;
}

// Measures the label's width as a share of its button on two canvases of different size. With a
// fixed font size the share would grow by about 180 / 101, as the button narrows from 180 to 101
// pixels, and the last check would fail.
TEST(SdlWindow, ButtonLabelsKeepTheirShareOfTheButtonAtEveryWindowSize) {
    // The same button, a third of the canvas wide, on the default canvas and on a wide window's.
    struct Case {
        int windowWidth, windowHeight;
        float canvasWidth, canvasHeight;
    } cases[] = {{540, 960, 540, 960}, {960, 540, 304, 540}};
    float shares[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        // Made inside the loop, so the first window is gone before the second one opens.
        SdlFixture f(c.windowWidth, c.windowHeight);
        auto* user = f.engine().scene().CreateObject("Gui").AddComponent<ButtonUser>();
        user->rect = {0, 0, c.canvasWidth / 3, c.canvasHeight / 10};
        f.Frame();
        // Half of what the canvas leaves free: (960 - 304) / 2 = 328 on the wide window and 0 on
        // the default one.
        const float bar = (static_cast<float>(c.windowWidth) - c.canvasWidth) / 2;
        const int width = LabelWidth(f, {bar, 0, user->rect.width, user->rect.height});
        // A label that was not found would give a share of 0, so the test stops here instead of
        // comparing it.
        ASSERT_GT(width, 0) << c.windowWidth << "x" << c.windowHeight;
        shares[i] = static_cast<float>(width) / user->rect.width;
    }
    EXPECT_NEAR(shares[1], shares[0], 0.15f * shares[0]) << "the label is not sized with the canvas";
}

// The same press is tried on the button and beside it. On the button the immediate GUI takes it
// and the game sees no touch; beside it the game gets the touch and the click count stays put.
TEST(SdlWindow, AClickOnAnImmediateButtonPressesItAndIsNoTouch) {
    SdlFixture f(700, 960);
    auto* user = f.engine().scene().CreateObject("Gui").AddComponent<ButtonUser>();
    user->rect = {20, 30, 200, 80};
    f.Frame();
    // The pointer comes over the button first, as a real mouse does, then clicks.
    SDL_WarpMouseInWindow(f.platform().window(), 80 + 100, 60);
    // Lets the GUI see the pointer over the button before the press arrives.
    f.Frame();
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 80 + 100, 60));
    f.Frame();
    EXPECT_EQ(engine::Input::touchCount(), 0);
    Push(MouseButton(SDL_MOUSEBUTTONUP, 80 + 100, 60));
    f.Frame();
    f.Frame();
    // Exactly one, although more frames ran after the release: a click must not be reported again.
    EXPECT_EQ(user->clicks, 1);

    // Beside the button the same click is a touch, and presses nothing.
    SDL_WarpMouseInWindow(f.platform().window(), 80 + 300, 500);
    f.Frame();
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 80 + 300, 500));
    f.Frame();
    // Window x 380 is canvas x 300, well to the right of the button's end at 220.
    EXPECT_EQ(engine::Input::touchCount(), 1);
    Push(MouseButton(SDL_MOUSEBUTTONUP, 80 + 300, 500));
    f.Frame();
    f.Frame();
    EXPECT_EQ(user->clicks, 1);
}

// The key works as a switch: the first press shows the overlay and the second hides it, so the two
// passes have to run in this order.
TEST(SdlWindow, F3ShowsAndHidesTheDebugOverlay) {
    SdlFixture f;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    for (const bool shown : {true, false}) {
        Push(key);
        f.Frame();
        f.Frame();  // a new ImGui window takes one frame to find its size
        EXPECT_EQ(f.platform().debugOverlayShown(), shown);
        // Compares two truth values, so one line checks both ways: more than 100 lit pixels when
        // shown, at most 100 when hidden.
        EXPECT_EQ(f.CountLit(0, 0, 200, 60, 20) > 100, shown) << "the overlay's text in the top left";
    }
}

// A timeout of -1 keeps the display on by turning SDL's screen saver off; -2 and a plain number of
// seconds leave it on. Asking for -1 a second time, after -2, shows that the setting can be
// switched back.
TEST(SdlWindow, TheSleepSettingKeepsTheDisplayAwakeOnlyWhenAskedTo) {
    SdlFixture f;
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system's own setting at start";
    struct Case {
        int timeout;
        bool screenSaver;
    } cases[] = {{-1, false}, {-2, true}, {-1, false}, {30, true}};
    for (const Case& c : cases) {
        f.platform().SetSleepTimeout(c.timeout);
        // The value itself must be returned as given, although SDL only knows on and off.
        EXPECT_EQ(f.platform().SleepTimeout(), c.timeout);
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, c.screenSaver) << c.timeout;
    }
}

TEST(SdlVideo, ADriverThatShowsNothingCountsAsNoDisplayUnlessItWasAskedFor) {
    struct Case {
        const char* driver;
        // The driver list the user asked for, where null and an empty text both mean no request.
        // Names are separated by commas and compared whole and without regard to case: "x11,dummy"
        // asks for dummy, "dummyish" does not.
        const char* requested;
        bool noDisplay;
    } cases[] = {
        {"x11", nullptr, false},      {"wayland", "", false},      {"offscreen", nullptr, true},
        {"dummy", nullptr, true},     {"dummy", "dummy", false},   {"dummy", "DUMMY", false},
        {"dummy", "x11,dummy", false}, {"offscreen", "x11", true}, {"dummy", "dummyish", true},
    };
    // Only drivers that show nothing can count as no display, so x11 and wayland give false even
    // when nothing was requested.
    for (const Case& c : cases)
        EXPECT_EQ(engine::IsUnrequestedInvisibleDriver(c.driver, c.requested), c.noDisplay)
            << c.driver << " asked: " << (c.requested ? c.requested : "(unset)");
}

TEST(SdlVideo, WaylandCountsAsUnreachableOnlyWithoutASocketAPathOrARuntimeFolder) {
    struct Case {
        // Any one of three is enough to reach a server: a socket, a display given as a full path,
        // or a runtime folder. A bare name such as wayland-0 is not, since it has to be looked up
        // in that folder. Empty texts count as unset.
        const char *socket, *display, *runtime;
        bool unreachable;
    } cases[] = {
        {nullptr, nullptr, nullptr, true},          {nullptr, "wayland-0", nullptr, true},
        {"", "", "", true},                         {nullptr, nullptr, "/run/user/1000", false},
        {nullptr, "/run/user/1000/wayland-0", nullptr, false}, {"5", nullptr, nullptr, false},
    };
    // The message replaces null with a dash, because a null text must not be written to a stream.
    for (const Case& c : cases)
        EXPECT_EQ(engine::WaylandUnreachable(c.socket, c.display, c.runtime), c.unreachable)
            << (c.socket ? c.socket : "-") << " " << (c.display ? c.display : "-") << " " << (c.runtime ? c.runtime : "-");
}
