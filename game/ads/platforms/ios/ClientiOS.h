#pragma once
// The iPhone platform client. It sends nothing to any SDK; native iPhone code reports back through
// the Native_ entry points below, which may be called on any thread.
#include "game/ads/platforms/NoSdkClient.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class MainThreadQueue;
}

namespace Pelnar::Ads::Platforms::iOS {

class ClientiOS : public NoSdkClient {
public:
    // Takes the Android client's account settings; becomes the client the entry points reach.
    ClientiOS(const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
              const std::string& _packageName, std::int32_t _contentRating, bool _isTesting);
    ~ClientiOS() override;
    ClientiOS(const ClientiOS&) = delete;
    ClientiOS& operator=(const ClientiOS&) = delete;

    float BannerGetHeight() override { return 0.0f; }

    // The AdUnitsiOS component on the object; null without one.
    const AdUnitData* GetAdUnitData(engine::GameObject& _objPelnarAdsManager) override;

    void OnRewarded(bool, const std::string&, const std::string&) {}

    // Hands a native report over to the main thread, where it reaches the client constructed last
    // (if one still lives by then). Before any client exists the report is dropped.
    static void PostToCurrent(std::function<void(ClientiOS&)> _report);

private:
    static ClientiOS* mc_pelnarSdk;  // the client constructed last; guarded by a mutex
    engine::MainThreadQueue* m_mainThread;
};

}  // namespace Pelnar::Ads::Platforms::iOS

// Plain C entry points for native iPhone code; each forwards to the current ClientiOS on the
// engine's main thread.
extern "C" {
__attribute__((visibility("default"))) void Native_OnGetGaid(void);
__attribute__((visibility("default"))) void Native_OnBannerHeight(float _height);
__attribute__((visibility("default"))) void Native_OnInterstitialClosed(void);
__attribute__((visibility("default"))) void Native_OnRewarded(bool _isRewarded, const char* _key, const char* _value);
__attribute__((visibility("default"))) void Native_OnAppTryQuit(int32_t _answer);
}
