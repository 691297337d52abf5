#include "bot/HumanProfile.h"

#include <algorithm>

namespace bot {
namespace {

// One world unit is about 7.2 mm of a phone's glass (the 9-unit wide view on a 65 mm wide
// screen). docs/difficulty.md gives the published figures each value comes from.
const std::vector<HumanProfile>& Profiles() {
    static const std::vector<HumanProfile> profiles{
        {.name = "novice",
         .reactionSeconds = 0.35f, .fingerSpeed = 5.0f, .fingerAcceleration = 40.0f,
         .aimNoise = 0.20f, .lookAhead = 3.0f},
        {.name = "casual",
         .reactionSeconds = 0.27f, .fingerSpeed = 7.0f, .fingerAcceleration = 80.0f,
         .aimNoise = 0.12f, .lookAhead = 5.0f},
        {.name = "expert",
         .reactionSeconds = 0.21f, .fingerSpeed = 9.0f, .fingerAcceleration = 160.0f,
         .aimNoise = 0.06f, .lookAhead = 8.0f},
        {},  // perfect
    };
    return profiles;
}

}  // namespace

std::optional<HumanProfile> FindProfile(std::string_view name) {
    for (const HumanProfile& p : Profiles())
        if (p.name == name) return p;
    return std::nullopt;
}

const std::vector<std::string>& ProfileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const HumanProfile& p : Profiles()) out.push_back(p.name);
        return out;
    }();
    return names;
}

}  // namespace bot
