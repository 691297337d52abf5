#pragma once
// A message the player must see before the program quits, shown in a box of its own.
#include <string>

namespace engine {

// Shows a modal error box and waits for it to be closed; false when there is no display to show
// it on (the caller has printed the message anyway).
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace engine
