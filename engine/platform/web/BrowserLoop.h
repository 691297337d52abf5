#pragma once
// Hands the frame loop to the browser: one engine frame per animation frame until the game quits.
#include <functional>

namespace engine {

class Engine;

// Returns at once to the browser, which then calls back each frame: `engine` (and its platform)
// must live as long as the page. `beforeSecondFrame` runs once the first frame is on screen.
void RunInBrowser(Engine& engine, std::function<void()> beforeSecondFrame = {});

}  // namespace engine
