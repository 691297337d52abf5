#pragma once
// The iPhone platform client. It sends nothing to any SDK; native iPhone code reports back through
// the Native_ entry points below, which may be called on any thread.
#include "game/ads/platforms/IPlatformClient.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class MainThreadQueue;
}

namespace Pelnar::Ads::Platforms::iOS {

class ClientiOS : public IPlatformClient {
public:
    // Takes the Android client's account settings; becomes the client the entry points reach.
    ClientiOS(const std::string& _pelnarAdsAccountId, const std::string& _pelnarAdsToken,
              const std::string& _packageName, std::int32_t _contentRating, bool _isTesting);
    ~ClientiOS() override;
    ClientiOS(const ClientiOS&) = delete;
    ClientiOS& operator=(const ClientiOS&) = delete;

    void OnGetGaid() override;
    void OnBannerHeight(float _height) override;
    void OnInterstitialClosed() override;

    void ScenarioInit(bool, bool, bool) override {}
    void SetNetworksParams(bool, bool, bool, bool, bool, bool) override {}
    void Start() override {}
    void ApplicationPause(bool) override {}
    void BannerShow() override {}
    void BannerHide() override {}
    void BannerSetGravity(BannerGravity) override {}
    void BannerSetBackground(bool) override {}
    float BannerGetHeight() override { return 0.0f; }
    void InterstitialSetPeriodShow(std::int32_t) override {}
    bool InterstitialShow() override { return false; }
    std::int32_t RewardGetTimeToShowing() override { return 0; }
    void AppQuit() override {}

    // The AdUnitsiOS component on the object; null without one.
    const AdUnitData* GetAdUnitData(engine::GameObject& _objPelnarAdsManager) override;
    void AddNetworkAdmob(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&) override {}
    void AddNetworkFacebook(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&) override {}
    void AddNetworkVantorAds(const std::string&) override {}
    void CreateBannerXml(bool, std::int32_t, bool, const std::string&) override {}
    void BannerSetBackgroundColor(const std::string&) override {}
    void RewardShow(bool, const std::string&, const std::string&) override {}

    void AppTryQuit(std::int32_t) {}
    void OnAppTryQuit(std::int32_t _answer);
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
