#pragma once
// Java strings are UTF-16; the engine's texts are UTF-8. Broken sequences on either side become
// U+FFFD instead of failing, so a stray byte never stops a call.
#include <string>
#include <string_view>

namespace engine::java {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace engine::java
