#pragma once
// The iPhone side's notifier registry. iPhone native code reports through ClientiOS's entry points,
// so there is nothing to register yet.
namespace Pelnar::Ads::Platforms::iOS {

class NotifierAdUnitType {
public:
    NotifierAdUnitType() = default;
};

}  // namespace Pelnar::Ads::Platforms::iOS
