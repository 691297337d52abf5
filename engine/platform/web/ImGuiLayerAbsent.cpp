// The page's stand-in for the Dear ImGui layer: no debug overlay and no immediate-mode buttons,
// which only the desktop's advertising sample screen draws, so that the page downloads neither
// ImGui nor its font builder. Events pass through and nothing is drawn.
#include "engine/platform/sdl/ImGuiLayer.h"

#include <utility>

namespace engine {

ImGuiLayer::ImGuiLayer(SDL_Window*, SDL_Renderer* renderer, const std::string& fontPath, std::string rendererName,
                       std::string rendererReason)
    : renderer_(renderer), rendererName_(std::move(rendererName)), rendererReason_(std::move(rendererReason)),
      fontPath_(fontPath) {}

ImGuiLayer::~ImGuiLayer() = default;

bool ImGuiLayer::ProcessEvent(const SDL_Event&) { return false; }

void ImGuiLayer::BeginFrame(const CanvasLayout& layout, Vector2) { layout_ = layout; }

void ImGuiLayer::EndFrame(const OverlayStats&) {}

bool ImGuiLayer::Button(const Rect&, std::string_view) { return false; }

}  // namespace engine
