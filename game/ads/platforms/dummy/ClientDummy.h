#pragma once
// The platform client for builds without a native SDK (desktop, tests): requests do nothing,
// queries give fixed answers, and the report operations fire the router's callbacks.
#include "game/ads/Enums.h"
#include "game/ads/platforms/AdUnitData.h"
#include "game/ads/platforms/NoSdkClient.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Pelnar::Ads {
class Notifier;
}

namespace Pelnar::Ads::Platforms::Dummy {

class ClientDummy : public NoSdkClient {
public:
    // Takes the Android client's account settings and has no SDK to give them to.
    ClientDummy(const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
                const std::string& _packageName, std::int32_t _contentRating, bool _isTesting);

    // The notifier proxy of this build: there is no SDK registry to join.
    static void ClientNotifier(Notifier& _notifierClient, Enums::EAdUnitType _adUnitType);

    float BannerGetHeight() override { return 0.089f; }

    // The test ids of the AdUnitsDummy component on the object; null without one.
    const AdUnitData* GetAdUnitData(engine::GameObject& _objPelnarAdsManager) override;

private:
    [[maybe_unused]] const void* mc_pelnarSdk = nullptr;  // there is no SDK object here: stays empty
    std::unique_ptr<AdUnitData> m_adUnitData;               // the test ids handed out last
};

}  // namespace Pelnar::Ads::Platforms::Dummy
