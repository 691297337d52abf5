#include "engine/platform/sdl/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {
// The text's size on a canvas 960 pixels high (the default window); it follows the canvas, so a
// label fits its button at every window size.
constexpr float kFontPixels = 18.0f;
constexpr float kFontCanvasHeight = 960.0f;
constexpr int kSmallestFontPixels = 8;
constexpr ImGuiWindowFlags kButtonWindowFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing;
}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontPath, std::string rendererName,
                       std::string rendererReason)
    : window_(window), renderer_(renderer), rendererName_(std::move(rendererName)),
      rendererReason_(std::move(rendererReason)), fontPath_(fontPath) {}

ImGuiLayer::~ImGuiLayer() {
    if (!started_) return;
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::Start() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written beside the program
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    started_ = true;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (started_) ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEMOTION) {
        pointerX_ = static_cast<float>(event.motion.x), pointerY_ = static_cast<float>(event.motion.y);
        pointerKnown_ = true;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        pointerX_ = static_cast<float>(event.button.x), pointerY_ = static_cast<float>(event.button.y);
        pointerKnown_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointerKnown_ = false;
    }
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return started_ && ImGui::GetIO().WantCaptureMouse;
        default: return false;
    }
}

void ImGuiLayer::FitFont(int canvasHeight) {
    const int pixels = std::max(kSmallestFontPixels,
                                static_cast<int>(std::lround(kFontPixels * static_cast<float>(canvasHeight) / kFontCanvasHeight)));
    if (pixels == fontPixels_) return;
    fontPixels_ = pixels;
    // The atlas is drawn again at the new size; the back end makes its texture at the next frame.
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    fonts.Clear();
    std::error_code ec;
    if (std::filesystem::is_regular_file(fontPath_, ec)) {
        fonts.AddFontFromFileTTF(fontPath_.c_str(), static_cast<float>(pixels));
    } else {
        ImFontConfig config;
        config.SizePixels = static_cast<float>(pixels);
        fonts.AddFontDefault(&config);
    }
}

ImVec2 ImGuiLayer::ToPoints(float canvasX, float canvasY) const {
    const PixelRect& canvas = layout_.canvas();
    const Vector2 scale = layout_.pixelsPerPoint();
    return ImVec2((static_cast<float>(canvas.x) + canvasX) / scale.x, (static_cast<float>(canvas.y) + canvasY) / scale.y);
}

void ImGuiLayer::BeginFrame(const CanvasLayout& layout, Vector2 windowPixels) {
    layout_ = layout;
    windowPixels_ = windowPixels;
    buttonIndex_ = 0;
    frameBegun_ = false;
    if (started_ || overlayShown_) BeginGuiFrame();
}

void ImGuiLayer::BeginGuiFrame() {
    if (!started_) Start();
    frameBegun_ = true;
    const CanvasLayout& layout = layout_;
    const Vector2 windowPixels = windowPixels_;
    FitFont(layout.canvas().height);
    ImGui_ImplSDLRenderer_NewFrame();
    // Once the atlas is a texture, the font file's bytes and the atlas's own pixels are not needed
    // again until the size changes, which adds the font anew.
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    if (fonts.TexID) {
        fonts.ClearInputData();
        fonts.ClearTexData();
    }
    ImGui_ImplSDL2_NewFrame();
    // The platform's own measure of points and pixels; the font is drawn at the pixel size and shown
    // at the point size, so text stays sharp on a high-density display.
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 scale = layout.pixelsPerPoint();
    io.DisplaySize = ImVec2(windowPixels.x / scale.x, windowPixels.y / scale.y);
    io.DisplayFramebufferScale = ImVec2(scale.x, scale.y);
    io.FontGlobalScale = 1.0f / scale.y;
    // Drivers that track no mouse focus (dummy, some touch screens) leave ImGui without a pointer;
    // the position the events gave stands in.
    if (!ImGui::IsMousePosValid() && pointerKnown_) ImGui::GetIO().MousePos = ImVec2(pointerX_, pointerY_);
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame(const OverlayStats& stats) {
    DrawOverlay(stats);
    if (!frameBegun_) return;
    ImGui::Render();
    // The GUI draws in points; this back end scales its clip rectangles but not its vertices, so the
    // renderer scales both to pixels while it draws.
    const Vector2 scale = layout_.pixelsPerPoint();
    SDL_RenderSetScale(renderer_, scale.x, scale.y);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderSetScale(renderer_, 1, 1);
}

bool ImGuiLayer::Button(const Rect& rect, std::string_view label) {
    if (!frameBegun_) BeginGuiFrame();  // the first button of the session starts the GUI
    const Vector2 scale = layout_.pixelsPerPoint();
    const ImVec2 size(rect.width / scale.x, rect.height / scale.y);
    ImGui::SetNextWindowPos(ToPoints(rect.x, rect.y));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    char windowName[32];
    SDL_snprintf(windowName, sizeof windowName, "##engine-button-%d", buttonIndex_++);
    bool clicked = false;
    if (ImGui::Begin(windowName, nullptr, kButtonWindowFlags)) {
        label_.assign(label);
        clicked = ImGui::Button(label_.c_str(), size);
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
    return clicked;
}

void ImGuiLayer::DrawOverlay(const OverlayStats& stats) {
    // An average over about half a second at 60 frames per second keeps the figure readable.
    smoothedFrameSeconds_ = smoothedFrameSeconds_ == 0 ? stats.frameSeconds
                                                        : smoothedFrameSeconds_ + (stats.frameSeconds - smoothedFrameSeconds_) * 0.06f;
    if (!overlayShown_ || !frameBegun_) return;
    const PixelRect& canvas = layout_.canvas();
    ImGui::SetNextWindowPos(ToPoints(8, 8));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("##debug-overlay", nullptr, flags)) {
        const float ms = smoothedFrameSeconds_ * 1000.0f;
        ImGui::Text("frame %.2f ms (%.0f fps)", ms, ms > 0 ? 1000.0f / ms : 0.0f);
        ImGui::Text("objects %zu", stats.objectCount);
        ImGui::Text("draw calls %d, textures bound %d", stats.drawn.drawCalls, stats.drawn.textureBinds);
        ImGui::Text("overdraw %.2f", stats.screenPixels > 0 ? stats.drawn.pixelsWritten / stats.screenPixels : 0.0);
        ImGui::Text("screen %d x %d, %s", canvas.width, canvas.height, rendererName_.c_str());
        ImGui::Text("renderer: %s", rendererReason_.c_str());
        ImGui::Text("pace: %s", stats.idlePace ? "idle, nothing moves" : "full rate");
        ImGui::TextDisabled("F3 hides this");
    }
    ImGui::End();
}

}  // namespace engine
