#pragma once
// The analytics start-up hook, called once after the ads manager was created. This build starts
// no analytics service.
namespace Pelnar::Ads {

class PelnarFirebase {
public:
    PelnarFirebase() = delete;
    static void Init() {}
};

}  // namespace Pelnar::Ads
