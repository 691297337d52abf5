#pragma once
// The analytics start-up hook, called once after the ads manager was created. This build starts
// no analytics service.
namespace Pelnar::Ads {

class AnalyticsHook {
public:
    AnalyticsHook() = delete;
    static void Init() {}
};

}  // namespace Pelnar::Ads
