/*
 * Judges an address by its scheme, the first character after it and a scan of all its bytes; the
 * host itself is not parsed.
 */
#include "game/screens/SafeUrl.h"

#include <algorithm>
#include <cctype>

namespace screens {

bool IsHttpsAddress(std::string_view address) {
    constexpr std::string_view kScheme = "https://";
    if (address.size() <= kScheme.size()) return false;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i]) return false;
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    const char hostStart = address[kScheme.size()];
    return clean && hostStart != '/' && hostStart != '?' && hostStart != '#';
}

}  // namespace screens
