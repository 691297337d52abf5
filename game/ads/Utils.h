#pragma once
// Java class names the Android client reaches through the engine's Java bridge.
#include <string_view>

namespace Pelnar::Ads {

class Utils {
public:
    Utils() = delete;

    // The engine's Java player class; its static field "currentActivity" holds the activity.
    static constexpr std::string_view VantorPlayer = "com.driftline.engine.Player";
    static constexpr std::string_view PelnarSDK = "com.pelnarads.pelnarplugin.PelnarSDK";
    static constexpr std::string_view IOnVantorSDK = "com.pelnarads.pelnarplugin.IVantorSDK";
    static constexpr std::string_view NotifierAdUnitType = "com.pelnarads.pelnarplugin.NotifierAdUnitType";
    static constexpr std::string_view IOnNotifier = "com.pelnarads.pelnarplugin.INotifier";
};

}  // namespace Pelnar::Ads
