#include "game/ads/platforms/dummy/ClientDummy.h"

#include "engine/scene/GameObject.h"
#include "game/ads/platforms/AdUnitData.h"
#include "game/ads/platforms/dummy/AdUnitsDummy.h"

namespace Pelnar::Ads::Platforms::Dummy {

ClientDummy::ClientDummy(const std::string&, const std::string&, const std::string&, std::int32_t, bool) {}

void ClientDummy::ClientNotifier(Notifier&, Enums::EAdUnitType) {}

// Each call frees the data handed out before, even when it returns null, so callers must not keep
// the pointer past the next call.
const AdUnitData* ClientDummy::GetAdUnitData(engine::GameObject& _objPelnarAdsManager) {
    const auto* dummy = _objPelnarAdsManager.GetComponent<AdUnitsDummy>();
    m_adUnitData = dummy ? dummy->SetData() : nullptr;
    return m_adUnitData.get();
}

}  // namespace Pelnar::Ads::Platforms::Dummy
