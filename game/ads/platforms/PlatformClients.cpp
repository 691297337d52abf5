#include "game/ads/platforms/PlatformClients.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

// DRIFTLINE_ADS_JVM: the desktop build whose Android client talks to a desktop VM.
#if defined(__ANDROID__) || defined(DRIFTLINE_ADS_JVM)
#include "game/ads/platforms/android/ClientAndroid.h"
#include "game/ads/platforms/android/ClientNotifier.h"
#elif defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
#include "game/ads/platforms/ios/ClientiOS.h"
#else
#include "game/ads/platforms/dummy/ClientDummy.h"
#endif

namespace Pelnar::Ads::Platforms {

PlatformClients BuildPlatformClients([[maybe_unused]] engine::Engine& engine) {
#if defined(__ANDROID__) || defined(DRIFTLINE_ADS_JVM)
    return {[&engine](const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
                      const std::string& _packageName, std::int32_t _contentRating, bool _isTesting) {
                return std::unique_ptr<IPlatformClient>(std::make_unique<Android::ClientAndroid>(
                    engine, _pelnarAdsAccountId, _pelnarAdsToken, _packageName, _contentRating, _isTesting));
            },
            [&engine](Notifier& _notifierClient, Enums::EAdUnitType _adUnitType) {
                Android::ClientNotifier::Register(engine, _notifierClient, _adUnitType);
            }};
#elif defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return {[](const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
               const std::string& _packageName, std::int32_t _contentRating, bool _isTesting) {
                return std::unique_ptr<IPlatformClient>(std::make_unique<iOS::ClientiOS>(
                    _pelnarAdsAccountId, _pelnarAdsToken, _packageName, _contentRating, _isTesting));
            },
            // iPhone native code reports ad events through ClientiOS's entry points instead.
            [](Notifier&, Enums::EAdUnitType) {}};
#else
    // The desktop and the browser build (emscripten) run the dummy client. A web ad SDK would plug
    // in here as a client of its own for __EMSCRIPTEN__, calling the SDK's JavaScript through
    // EM_JS and reporting its ad events back to the notifiers as the Android client does.
    return {[](const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
               const std::string& _packageName, std::int32_t _contentRating, bool _isTesting) {
                return std::unique_ptr<IPlatformClient>(std::make_unique<Dummy::ClientDummy>(
                    _pelnarAdsAccountId, _pelnarAdsToken, _packageName, _contentRating, _isTesting));
            },
            &Dummy::ClientDummy::ClientNotifier};
#endif
}

}  // namespace Pelnar::Ads::Platforms
