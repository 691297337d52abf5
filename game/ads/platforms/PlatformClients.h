#pragma once
// Which platform client and notifier proxy this build makes. The choice is made when the game is
// compiled (Android or the jvm desktop build, iPhone, or the dummy everywhere else); tests put
// recording ones in its place.
#include "game/ads/Enums.h"
#include "game/ads/platforms/IPlatformClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace Pelnar::Ads {
class Notifier;
}

namespace Pelnar::Ads::Platforms {

struct PlatformClients {
    // Makes the client, and with it the native SDK object, from the manager's account settings.
    std::function<std::unique_ptr<IPlatformClient>(const std::string& _pelnarAdsAccountId,
                                                   const std::string& _pelnarAdsToken, const std::string& _packageName,
                                                   std::int32_t _contentRating, bool _isTesting)>
        createClient;
    // Registers a notifier with the SDK's notifier registry for one ad unit type.
    std::function<void(Notifier& _notifierClient, Enums::EAdUnitType _adUnitType)> addNotifier;
};

// The clients of this build, for the router of `engine`.
PlatformClients BuildPlatformClients(engine::Engine& engine);

}  // namespace Pelnar::Ads::Platforms
