#pragma once
// The ad unit ids of one platform, set on the ads manager's template: AdMob and Facebook records
// and the game id at the engine maker's ad network.
#include "engine/scene/Component.h"
#include "game/ads/platforms/NetworkIDs.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Pelnar::Ads::Platforms {

class AdUnitData : public engine::Component {
public:
    void SetDummyData(const NetworkIDs& _admob, const NetworkIDs& _facebook, const std::string& _vantorGameId);

    const NetworkIDs& GetAdmob() const { return m_admob; }
    const NetworkIDs& GetFacebook() const { return m_facebook; }
    const std::string& GetVantorGameId() const { return m_vantorGameId; }

protected:
    NetworkIDs m_admob;
    NetworkIDs m_facebook;
    std::string m_vantorGameId;

private:
    friend void DescribeAdUnitData(engine::TypeBuilder<AdUnitData>& t);
};

}  // namespace Pelnar::Ads::Platforms
