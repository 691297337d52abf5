#pragma once
// Hands the frame loop to the browser: one engine frame per animation frame until the game quits.
namespace engine {

class Engine;

// Returns at once to the browser, which then calls back each frame: `engine` (and its platform)
// must live as long as the page.
void RunInBrowser(Engine& engine);

}  // namespace engine
