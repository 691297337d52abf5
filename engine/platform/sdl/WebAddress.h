#pragma once
// Only web addresses are handed to the system browser: no files, no other programs' schemes.
#include <string_view>

namespace engine {

// "http://host..." or "https://host..." (scheme in any case), without spaces or control characters.
bool IsWebAddress(std::string_view url);

}  // namespace engine
