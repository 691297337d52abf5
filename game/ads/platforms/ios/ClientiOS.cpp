#include "game/ads/platforms/ios/ClientiOS.h"

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ads/platforms/ios/AdUnitsiOS.h"

#include <mutex>
#include <utility>

namespace Pelnar::Ads::Platforms::iOS {
namespace {
// Built on first use, which the language makes thread-safe, so no caller can meet a mutex that is
// not yet constructed.
std::mutex& currentMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

ClientiOS* ClientiOS::mc_pelnarSdk = nullptr;

ClientiOS::ClientiOS(const std::string&, const std::string&, const std::string&, std::int32_t, bool)
    : m_mainThread(&engine::Engine::Current().mainThread()) {
    std::lock_guard lock(currentMutex());
    mc_pelnarSdk = this;
}

ClientiOS::~ClientiOS() {
    std::lock_guard lock(currentMutex());
    // If client B was constructed after A, destroying A must leave B current.
    if (mc_pelnarSdk == this) mc_pelnarSdk = nullptr;
}

void ClientiOS::PostToCurrent(std::function<void(ClientiOS&)> _report) {
    // Posting under the lock: a client that is still current has a live engine and queue.
    std::lock_guard lock(currentMutex());
    if (!mc_pelnarSdk) return;
    // The task captures the report but not the client, which may be replaced or destroyed while
    // the task waits.
    mc_pelnarSdk->m_mainThread->Post([report = std::move(_report)] {
        ClientiOS* client = nullptr;
        {
            // The lock ends before the report runs: std::mutex is not recursive, and a report that
            // creates or destroys a client would lock it again.
            std::lock_guard lock(currentMutex());
            client = mc_pelnarSdk;
        }
        if (client) report(*client);
    });
}

const AdUnitData* ClientiOS::GetAdUnitData(engine::GameObject& _objPelnarAdsManager) {
    return _objPelnarAdsManager.GetComponent<AdUnitsiOS>();
}

}  // namespace Pelnar::Ads::Platforms::iOS

using Pelnar::Ads::Platforms::iOS::ClientiOS;

void Native_OnGetGaid(void) {
    ClientiOS::PostToCurrent([](ClientiOS& client) { client.OnGetGaid(); });
}

void Native_OnBannerHeight(float _height) {
    ClientiOS::PostToCurrent([_height](ClientiOS& client) { client.OnBannerHeight(_height); });
}

void Native_OnInterstitialClosed(void) {
    ClientiOS::PostToCurrent([](ClientiOS& client) { client.OnInterstitialClosed(); });
}

// A null key or value becomes an empty string.
void Native_OnRewarded(bool _isRewarded, const char* _key, const char* _value) {
    // Native strings may not outlive the call: copy them before the hand-over.
    ClientiOS::PostToCurrent(
        [_isRewarded, key = std::string(_key ? _key : ""),
         value = std::string(_value ? _value : "")](ClientiOS& client) { client.OnRewarded(_isRewarded, key, value); });
}

void Native_OnAppTryQuit(int32_t _answer) {
    ClientiOS::PostToCurrent([_answer](ClientiOS& client) { client.OnAppTryQuit(_answer); });
}
