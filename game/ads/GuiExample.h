#pragma once
// A test screen for the advertising layer: starts the ads manager and draws ten immediate-mode
// buttons that drive its operations, with the answers in the log.
#include "engine/scene/Component.h"
#include "game/ads/Enums.h"

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Pelnar::Ads {

class GuiExample : public engine::Component {
public:
    void Start() override;
    void OnGUI() override;

    // Has the form of a reward callback, for callers that want the outcome in the log.
    void OnRewarded(bool _isRewarded, const std::string& _key, const std::string& _value);

private:
    friend void DescribeGuiExample(engine::TypeBuilder<GuiExample>& t);

    // Has the form of a banner height callback; reachable by name only.
    void OnBannerHeight(float _h);

    std::int32_t m_width = 0;                               // every button's width, and the step between the columns
    std::int32_t m_height = 0;                              // every button's height, and the step between the rows
    BannerGravity m_bannerGravity = BannerGravity::Bottom;  // last sent by "Set Gravity"
    bool m_isBannerBackgraund = false;                      // last sent by "Set Bg"
};

}  // namespace Pelnar::Ads
