#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"
#include "engine/input/ImmediateGui.h"
#include "engine/loop/Engine.h"
#include "engine/platform/sdl/FrameClock.h"
#include "engine/platform/sdl/ImGuiLayer.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/platform/sdl/PngFiles.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/TextDrawer.h"
#include "engine/platform/sdl/TouchTranslator.h"
#include "engine/platform/sdl/UiDrawer.h"
#include "engine/platform/sdl/WorldDrawer.h"
#include "engine/render/WorldDrawables.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string_view>
#include <utility>

namespace engine {
namespace {
constexpr int kSleepNever = -1;  // the sleep time-out that keeps the display awake
// Full rate lasts this long after the last motion, so that an easing camera or a screen that
// answers a click a moment later is not caught at the idle rate.
constexpr double kFullRateLingerSeconds = 0.5;

// In the window's own format and without blending, so that showing it is a plain copy. SDL's GLES2
// renderer (WebGL in a browser) copies a texture onto a target of its own format as it is, so a
// picture without alpha (RGB888) would bring its unused byte as alpha, 0: nothing of it would show
// when blended or added. There the frame keeps an alpha channel, which such copies fill with 1.
SDL_Texture* CreateFrameTexture(SDL_Window* window, SDL_Renderer* renderer, int width, int height,
                                std::string_view rendererName) {
    Uint32 format = SDL_GetWindowPixelFormat(window);
    if (format == SDL_PIXELFORMAT_UNKNOWN || rendererName == "opengles2") format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    else Log::Error("the frame texture ({} x {}) could not be created: {}", width, height, SDL_GetError());
    return texture;
}
}  // namespace

SdlPlatform::SdlPlatform(SdlSettings settings) : settings_(std::move(settings)) {
    video_ = std::make_unique<SdlVideo>(settings_);
    rendererName_ = video_->rendererName();
    drawsOnWindowSurface_ = rendererName_ == "software";
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) Log::Error("SDL_ttf could not start: {}", TTF_GetError());
    audio_ = std::make_unique<SdlAudio>(!settings_.mute);
    draw_ = std::make_unique<DrawCalls>(video_->renderer());
    pictures_ = std::make_unique<PictureCache>(video_->renderer(), SDL_GetWindowPixelFormat(video_->window()));
    text_ = std::make_unique<TextDrawer>(*draw_, settings_.fontPath);
    if (!text_->fontAvailable()) {
        if (settings_.fontRequired)
            throw FontUnavailable("the font " + settings_.fontPath + " cannot be used: " + text_->fontError());
        Log::Error("font \"{}\" could not be opened ({}): text will not be drawn; set the font path to a TrueType file",
                   settings_.fontPath, text_->fontError());
    }
    world_ = std::make_unique<WorldDrawer>(*draw_, *pictures_);
    ui_ = std::make_unique<UiDrawer>(*draw_, *pictures_, *text_);
    // Only a file the font library accepted reaches the GUI, whose own font reader aborts on garbage.
    imgui_ = std::make_unique<ImGuiLayer>(video_->window(), video_->renderer(),
                                          text_->fontAvailable() ? settings_.fontPath : std::string(), rendererName_,
                                          video_->rendererReason());
    touches_ = std::make_unique<TouchTranslator>();
    clock_ = std::make_unique<FrameClock>(settings_.frameRateLimit, settings_.idleFrameRate);
    // SDL keeps the display awake while a window is open; the system's own setting comes first.
    SDL_EnableScreenSaver();
    FitToWindow();
}

SdlPlatform::~SdlPlatform() {
    if (Engine* engine = Engine::TryCurrent())
        if (auto* gui = engine->Find<ImmediateGui>()) gui->SetBackend(nullptr);
    if (frame_) SDL_DestroyTexture(frame_);
    imgui_.reset();
    ui_.reset();
    world_.reset();
    text_.reset();
    pictures_.reset();
    audio_.reset();
    if (ttfStarted_) TTF_Quit();
    video_.reset();
}

Vector2 SdlPlatform::WindowPoints() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(video_->window(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

std::filesystem::path SdlPlatform::RasterFolder(const Engine& engine) const {
    return RasterCacheFolderFor(engine.dataDirectory());
}

void SdlPlatform::FitToWindow() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(video_->renderer(), &width, &height);
    windowSize_ = {static_cast<float>(width), static_cast<float>(height)};
    const Vector2 points = WindowPoints();
    const Vector2 pixelsPerPoint{points.x > 0 ? windowSize_.x / points.x : 1.0f, points.y > 0 ? windowSize_.y / points.y : 1.0f};
    layout_ = CanvasLayout(width, height, pixelsPerPoint, WindowInsets());
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = drawsOnWindowSurface_ ? nullptr : CreateFrameTexture(video_->window(), video_->renderer(), width, height, rendererName_);
    frameDrawn_ = false;
}

float SdlPlatform::NextFrameDuration() {
    lastFrameSeconds_ = clock_->Next(pace_);
    return lastFrameSeconds_;
}

void SdlPlatform::PollEvents(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        eventsThisFrame_ = true;
        const bool takenByGui = imgui_->ProcessEvent(event);
        switch (event.type) {
            case SDL_QUIT: engine.Quit(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(engine, event); break;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(engine, true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(engine, false); break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F3 && !event.key.repeat) imgui_->ToggleOverlay();
                break;
            default: touches_->Translate(event, layout_, windowSize_, takenByGui); break;
        }
    }
}

void SdlPlatform::HandleWindowEvent(Engine& engine, const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: FitToWindow(); break;  // a new size, or another pixel density
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            hidden_ = true;
            SetPaused(engine, true);
            break;
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(engine, true); break;
        case SDL_WINDOWEVENT_RESTORED: hidden_ = false; [[fallthrough]];
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(engine, false); break;
        default: break;
    }
}

// Focus and background events come in pairs and overlap; the engine hears each change once.
void SdlPlatform::SetPaused(Engine& engine, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        touches_->Forget();
    } else {
        // A release outside the window reaches no window: SDL's button state can lag the real one.
        const bool heldForSdl = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
        const bool heldReally = (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
        touches_->Resume(heldForSdl && !heldReally);
    }
    engine.NotifyPause(paused);
}

void SdlPlatform::DecidePace(Engine& engine) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Every source is read, so that none carries its request over to a later frame.
    const bool requested = engine.TakeFullRateRequest();
    const bool events = std::exchange(eventsThisFrame_, false);
    const bool moved = requested || events || engine.scene().scheduler().AnyResumingNextFrame();
    if (moved || lastMotion_ == 0) lastMotion_ = now;
    const double still = static_cast<double>(now - lastMotion_) / static_cast<double>(SDL_GetPerformanceFrequency());
    pace_ = hidden_ ? Pace::Hidden : still < kFullRateLingerSeconds ? Pace::Full : Pace::Idle;
}

void SdlPlatform::Render(Engine& engine) {
    DecidePace(engine);
    if (hidden_) return;  // nobody sees it
    SDL_Renderer* renderer = video_->renderer();
    if (!drawsOnWindowSurface_ && !frame_) return;
    // Rasters are kept beside the data folder, which is known once the engine runs.
    if (!presented_) pictures_->UseRasterCache(RasterFolder(engine));
    SDL_SetRenderTarget(renderer, frame_);
    draw_->BeginFrame();
    const PixelRect& canvas = layout_.canvas();
    if (canvas.width < windowSize_.x || canvas.height < windowSize_.y) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);  // the bars
        draw_->Clear();
    }
    // World and UI stay inside the canvas; nothing they draw spills onto the bars.
    const SDL_Rect clip{canvas.x, canvas.y, canvas.width, canvas.height};
    draw_->SetClip(&clip);
    SDL_Surface* const direct = DirectPixels();
    world_->Draw(engine.Get<WorldDrawables>(), layout_, direct);
    ui_->Draw(engine.scene(), layout_, direct);
    draw_->SetClip(nullptr);

    engine.Get<ImmediateGui>().SetBackend(imgui_.get());
    imgui_->BeginFrame(layout_, windowSize_);
    RunImmediateGui(engine);
    imgui_->EndFrame({lastFrameSeconds_, engine.scene().objectCount(), draw_->counts(), windowSize_.x * windowSize_.y,
                      pace_ == Pace::Idle});

    if (frame_) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    // Said once, so that how long a start takes can be timed from outside.
    if (!std::exchange(presented_, true)) {
        Log::Info("first frame presented");
        audio_->OpenBeside();
    }
    text_->EndFrame();
    pictures_->EndFrame();
    frameDrawn_ = true;
}

// The window surface the software renderer draws on, while it copies at whole pixels with no
// scaling or offset, so that the world drawer may write its pixels where SDL would.
SDL_Surface* SdlPlatform::DirectPixels() const {
    if (!drawsOnWindowSurface_ || frame_) return nullptr;
    SDL_Renderer* renderer = video_->renderer();
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &viewport);
    if (scaleX != 1.0f || scaleY != 1.0f || logicalWidth != 0 || logicalHeight != 0 || viewport.x != 0 || viewport.y != 0)
        return nullptr;
    return SDL_GetWindowSurface(video_->window());
}

bool SdlPlatform::ReadLastFrame(FramePixels& out) const {
    if (!frameDrawn_) return false;
    SDL_Renderer* renderer = video_->renderer();
    const int width = static_cast<int>(windowSize_.x), height = static_cast<int>(windowSize_.y);
    out.width = width;
    out.height = height;
    out.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_SetRenderTarget(renderer, frame_);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    if (read != 0) Log::Error("the last frame could not be read back: {}", SDL_GetError());
    return read == 0;
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file) {
    FramePixels pixels;
    if (!ReadLastFrame(pixels)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.argb.data(), pixels.width, pixels.height, 32,
                                                              pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // Saved without alpha: what the window shows is opaque.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(surface);
    if (!opaque) return false;
    const bool saved = SavePng(*opaque, file.string().c_str());
    if (!saved) Log::Error("screenshot \"{}\" could not be written: {}", file.string(), SDL_GetError());
    SDL_FreeSurface(opaque);
    return saved;
}

bool SdlPlatform::ResizeWindow(WindowSize size) {
    SDL_SetWindowSize(video_->window(), size.width, size.height);
    // Drivers differ in when (and whether) they report the change: fit now, not at the next event.
    FitToWindow();
    // The size is asked for in points; a high-density display draws more pixels than that.
    const Vector2 points = WindowPoints();
    const int width = static_cast<int>(points.x), height = static_cast<int>(points.y);
    if (width != size.width || height != size.height)
        Log::Warning("the window was asked for {} x {} and is {} x {}", size.width, size.height, width, height);
    return true;
}

void SdlPlatform::PlayOneShot(const std::string& clipPath, float volume) { audio_->PlayOneShot(clipPath, volume); }

void SdlPlatform::SetMasterVolume(float volume) { audio_->SetMasterVolume(volume); }

bool SdlPlatform::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("not opening \"{}\": only http and https addresses are opened", url);
        return false;
    }
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning("could not open \"{}\": {}", address, SDL_GetError());
    return false;
}

void SdlPlatform::SetSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    if (timeout == kSleepNever) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool SdlPlatform::debugOverlayShown() const { return imgui_->overlayShown(); }

}  // namespace engine
