#pragma once
// Human player models for the bot: how late it reacts to what comes into view, how fast and how
// abruptly its finger moves on the glass, how far its aim strays and how far ahead it looks.
// `perfect` is the bot without these limits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bot {

struct HumanProfile {
    std::string name = "perfect";
    float reactionSeconds = 0;  // what enters the view is acted on this long after
    float fingerSpeed = 0;      // world units a second on the glass; 0: the bot's own finger speed
    float fingerAcceleration = 0;  // world units a second squared on the glass; 0: no limit
    float aimNoise = 0;         // standard deviation of where the finger lands, world units
    float aimNoiseSeconds = 0.5f;  // how long one aim error lasts before it drifts to the next
    float lookAhead = 0;        // world units above the dot the player reads the track; 0: the whole view
    std::uint32_t noiseSeed = 1;   // the aim error's own random stream, never the game's

    bool human() const { return reactionSeconds > 0 || fingerAcceleration > 0 || aimNoise > 0 || lookAhead > 0; }
};

// The profile of that name, none for an unknown one.
std::optional<HumanProfile> FindProfile(std::string_view name);
// Every profile's name, weakest first: "novice", "casual", "expert", "perfect".
const std::vector<std::string>& ProfileNames();

}  // namespace bot
