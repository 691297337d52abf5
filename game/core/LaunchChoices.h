#pragma once
// What the command line chose for this session only, read by the components at their start:
// nothing here is stored. Set before the scene loads.
#include "engine/loop/Engine.h"

#include <optional>
#include <string>

struct LaunchChoices : engine::Service {
    explicit LaunchChoices(engine::Engine&) {}

    std::optional<bool> ghostShown;  // none: the stored setting
    bool daily = false;              // start on the daily track
    std::string day;                 // "YYYY-MM-DD" of the daily track; empty: today's UTC date
};
