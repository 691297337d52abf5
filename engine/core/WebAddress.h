#pragma once
// Only web addresses are handed to the system browser: no files, no other programs' schemes.
#include <string_view>

namespace engine {

enum class WebSchemes { HttpOrHttps, HttpsOnly };

// "http://host..." or "https://host..." (scheme in any letter case; https alone with HttpsOnly),
// with a host after the scheme and no blanks or control characters anywhere.
bool IsWebAddress(std::string_view url, WebSchemes schemes = WebSchemes::HttpOrHttps);

}  // namespace engine
