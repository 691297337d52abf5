#pragma once
// Test ad unit ids for both platforms, used in test mode and by the dummy client.
#include "game/ads/platforms/AdUnitData.h"
#include "game/ads/platforms/NetworkIDs.h"
#include "game/ads/platforms/dummy/AAdUnitsDummy.h"

#include <memory>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Pelnar::Ads::Platforms::Dummy {

class AdUnitsDummy : public AAdUnitsDummy {
public:
    // A fresh AdUnitData, attached to no object, with the test ids of the running platform:
    // the iPhone ones on iPhone, the Android ones everywhere else.
    std::unique_ptr<AdUnitData> SetData() const;

private:
    friend void DescribeAdUnitsDummy(engine::TypeBuilder<AdUnitsDummy>& t);

    NetworkIDs m_androidAdmob;
    NetworkIDs m_androidFacebook;
    std::string m_androidVantorGameId;
    NetworkIDs m_iOSAdmob;
    NetworkIDs m_iOSFacebook;
    std::string m_iOSVantorGameId;
};

}  // namespace Pelnar::Ads::Platforms::Dummy
