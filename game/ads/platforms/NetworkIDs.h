/*
 * Holds one network's ids as a plain value of ten strings and tells the engine's field system how
 * to read and print it. The setters replace a whole group of price tiers at a time, and the
 * getters lend references into the record. Template data enters through FieldTraits::Read, which
 * uses those same setters.
 */
#pragma once
// One ad network's identifiers: the app id and one ad unit id per ad unit type and price tier.
#include "engine/scene/FieldTraits.h"

#include <string>

namespace Pelnar::Ads::Platforms {

class NetworkIDs {
public:
    NetworkIDs() = default;

    void SetAppId(const std::string& _appId);
    // The tiers go low, medium, high here and in the two setters below. All are strings, so a
    // swapped pair still compiles.
    void SetAdUnitsBanner(const std::string& _bannerLow, const std::string& _bannerMedium,
                          const std::string& _bannerHigh);
    void SetAdUnitsInterstitial(const std::string& _interstitialLow, const std::string& _interstitialMedium,
                                const std::string& _interstitialHigh);
    void SetAdUnitsReward(const std::string& _rewardLow, const std::string& _rewardMedium,
                          const std::string& _rewardHigh);

    // The reference points into this record: a later setter changes what it shows, and it ends
    // with the record.
    const std::string& GetAppId() const { return m_AppId; }
    const std::string& GetBannerLow() const { return m_bannerLow; }
    const std::string& GetBannerMedium() const { return m_bannerMedium; }
    const std::string& GetBannerHigh() const { return m_bannerHigh; }
    const std::string& GetInterstitialLow() const { return m_interstitialLow; }
    const std::string& GetInterstitialMedium() const { return m_interstitialMedium; }
    const std::string& GetInterstitialHigh() const { return m_interstitialHigh; }
    const std::string& GetRewardLow() const { return m_rewardLow; }
    const std::string& GetRewardMedium() const { return m_rewardMedium; }
    const std::string& GetRewardHigh() const { return m_rewardHigh; }

    // Compares all ten strings, so two records that differ in a single tier are unequal.
    bool operator==(const NetworkIDs&) const = default;

private:
    std::string m_AppId;
    std::string m_bannerLow;
    std::string m_bannerMedium;
    std::string m_bannerHigh;
    std::string m_interstitialLow;
    std::string m_interstitialMedium;
    std::string m_interstitialHigh;
    std::string m_rewardLow;
    std::string m_rewardMedium;
    std::string m_rewardHigh;
};

}  // namespace Pelnar::Ads::Platforms

// In a template a record is an object of its field names: {"m_AppId": "...", "m_bannerLow": "..."}.
// Fields left out stay empty.
template <>
struct engine::FieldTraits<Pelnar::Ads::Platforms::NetworkIDs> {
    static void Read(Pelnar::Ads::Platforms::NetworkIDs& out, const JsonValue& v);
    static std::string Text(const Pelnar::Ads::Platforms::NetworkIDs& v);
    // Refuses any plain string and leaves the record untouched: a record is read only from an
    // object.
    static bool Parse(Pelnar::Ads::Platforms::NetworkIDs&, std::string_view) { return false; }
};
