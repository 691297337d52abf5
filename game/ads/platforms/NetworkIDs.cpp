/*
 * Copies ids into a record and converts records from template JSON and to display text. Both
 * conversions rest on one order of ten slots, shared by kFieldNames, Values and the indices in
 * Read. A new or moved id must change in all three places, or values end up under the wrong name.
 */
#include "game/ads/platforms/NetworkIDs.h"

#include <array>
#include <string_view>

namespace {
// The record's fields in declaration order, as templates name them.
constexpr std::array<std::string_view, 10> kFieldNames = {
    "m_AppId",           "m_bannerLow",          "m_bannerMedium",     "m_bannerHigh",
    "m_interstitialLow", "m_interstitialMedium", "m_interstitialHigh", "m_rewardLow",
    "m_rewardMedium",    "m_rewardHigh"};

// Slot i must hold the field named by kFieldNames[i], because Text pairs the two arrays by index
// alone.
std::array<std::string, 10> Values(const Pelnar::Ads::Platforms::NetworkIDs& ids) {
    return {ids.GetAppId(),           ids.GetBannerLow(),          ids.GetBannerMedium(),     ids.GetBannerHigh(),
            ids.GetInterstitialLow(), ids.GetInterstitialMedium(), ids.GetInterstitialHigh(), ids.GetRewardLow(),
            ids.GetRewardMedium(),    ids.GetRewardHigh()};
}
}  // namespace

namespace Pelnar::Ads::Platforms {

void NetworkIDs::SetAppId(const std::string& _appId) { m_AppId = _appId; }

void NetworkIDs::SetAdUnitsBanner(const std::string& _bannerLow, const std::string& _bannerMedium,
                                  const std::string& _bannerHigh) {
    m_bannerLow = _bannerLow;
    m_bannerMedium = _bannerMedium;
    m_bannerHigh = _bannerHigh;
}

void NetworkIDs::SetAdUnitsInterstitial(const std::string& _interstitialLow, const std::string& _interstitialMedium,
                                        const std::string& _interstitialHigh) {
    m_interstitialLow = _interstitialLow;
    m_interstitialMedium = _interstitialMedium;
    m_interstitialHigh = _interstitialHigh;
}

void NetworkIDs::SetAdUnitsReward(const std::string& _rewardLow, const std::string& _rewardMedium,
                                  const std::string& _rewardHigh) {
    m_rewardLow = _rewardLow;
    m_rewardMedium = _rewardMedium;
    m_rewardHigh = _rewardHigh;
}

}  // namespace Pelnar::Ads::Platforms

namespace engine {
using Pelnar::Ads::Platforms::NetworkIDs;

void FieldTraits<NetworkIDs>::Read(NetworkIDs& out, const JsonValue& v) {
    if (!v.isObject()) v.Fail("expected an object of ad unit ids");
    // Members may come in any order, so they are gathered by slot first and handed to the setters
    // afterwards.
    std::array<std::string, 10> values;
    v.ForEachMember([&](std::string_view key, const JsonValue& m) {
        // A match leaves the lambda at once, so the failure below is reached only when none of the
        // ten names fits. For example, "m_bannerHigh" matches at i = 3 and fills values[3].
        for (std::size_t i = 0; i < kFieldNames.size(); ++i)
            if (kFieldNames[i] == key) return void(values[i] = m.asString());
        m.Fail("unknown ad unit id \"" + std::string(key) + "\"");
    });
    // Every setter runs, including for slots that were never filled, so reading into a record that
    // already holds ids empties the ones the object leaves out.
    out.SetAppId(values[0]);
    out.SetAdUnitsBanner(values[1], values[2], values[3]);
    out.SetAdUnitsInterstitial(values[4], values[5], values[6]);
    out.SetAdUnitsReward(values[7], values[8], values[9]);
}

// Gives text such as {m_AppId: "a", m_bannerLow: "b", ...}. Names are unquoted, empty ids still
// appear as "", and the separator is skipped only before the first entry.
std::string FieldTraits<NetworkIDs>::Text(const NetworkIDs& ids) {
    const auto values = Values(ids);
    std::string text = "{";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::string(kFieldNames[i]) + ": \"" + values[i] + "\"";
    return text + "}";
}

}  // namespace engine
