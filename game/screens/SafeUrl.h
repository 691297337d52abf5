#pragma once
// Which addresses the game hands to the system browser.
#include <string_view>

namespace screens {

// "https://" (any letter case) followed by a host, with no blanks or control characters anywhere.
bool IsHttpsAddress(std::string_view address);

}  // namespace screens
