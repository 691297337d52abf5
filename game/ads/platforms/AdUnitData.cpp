/*
 * Fills the three id fields of an ad unit component from code, and describes the same fields to
 * the engine's registry under the names a template uses.
 */
#include "game/ads/platforms/AdUnitData.h"

#include "engine/scene/Registry.h"
#include "game/ads/platforms/android/AdUnitsAndroid.h"

namespace Pelnar::Ads::Platforms {

void AdUnitData::SetDummyData(const NetworkIDs& _admob, const NetworkIDs& _facebook, const std::string& _vantorGameId) {
    m_admob = _admob;
    m_facebook = _facebook;
    m_vantorGameId = _vantorGameId;
}

void DescribeAdUnitData(engine::TypeBuilder<AdUnitData>& t) {
    t.field("m_admob", &AdUnitData::m_admob);
    t.field("m_facebook", &AdUnitData::m_facebook);
    t.field("m_vantorGameId", &AdUnitData::m_vantorGameId);
}

ENGINE_REGISTER(AdUnitData, "AdUnitData") { DescribeAdUnitData(t); }
// Adds no fields of its own: the base link brings in the three described for AdUnitData.
ENGINE_REGISTER(Android::AdUnitsAndroid, "AdUnitsAndroid") { t.base<AdUnitData>(); }

}  // namespace Pelnar::Ads::Platforms
