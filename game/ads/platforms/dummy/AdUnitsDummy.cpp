/*
 * Builds test ad unit data for the platform the program runs on, and registers the component that
 * holds the ids. The ids come in through the described fields, and SetData picks one platform's
 * set at each call.
 */
#include "game/ads/platforms/dummy/AdUnitsDummy.h"

#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "game/ads/platforms/AdUnitData.h"

namespace Pelnar::Ads::Platforms::Dummy {

std::unique_ptr<AdUnitData> AdUnitsDummy::SetData() const {
    auto data = std::make_unique<AdUnitData>();
    if (engine::Engine::Current().platform().runtimePlatform() == engine::RuntimePlatform::IPhonePlayer)
        data->SetDummyData(m_iOSAdmob, m_iOSFacebook, m_iOSVantorGameId);
    else
        data->SetDummyData(m_androidAdmob, m_androidFacebook, m_androidVantorGameId);
    return data;
}

// Being a friend of the class lets this free function take the addresses of its private members.
void DescribeAdUnitsDummy(engine::TypeBuilder<AdUnitsDummy>& t) {
    t.base<AAdUnitsDummy>();
    t.field("m_androidAdmob", &AdUnitsDummy::m_androidAdmob);
    t.field("m_androidFacebook", &AdUnitsDummy::m_androidFacebook);
    t.field("m_androidVantorGameId", &AdUnitsDummy::m_androidVantorGameId);
    t.field("m_iOSAdmob", &AdUnitsDummy::m_iOSAdmob);
    t.field("m_iOSFacebook", &AdUnitsDummy::m_iOSFacebook);
    t.field("m_iOSVantorGameId", &AdUnitsDummy::m_iOSVantorGameId);
}

// The base has no fields to describe.
ENGINE_REGISTER(AAdUnitsDummy, "AAdUnitsDummy") {}
ENGINE_REGISTER(AdUnitsDummy, "AdUnitsDummy") { DescribeAdUnitsDummy(t); }

}  // namespace Pelnar::Ads::Platforms::Dummy
