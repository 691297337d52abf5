#pragma once
// The advertising account's token, a secret kept out of the repository. The environment variable
// DRIFTLINE_ADS_ACCOUNT_TOKEN wins when it is set and not empty; otherwise the first line of
// $XDG_CONFIG_HOME/driftline/ads-account-token (default ~/.config/...). Absent: empty.
#include <string>

namespace Pelnar::Ads {

std::string ReadAccountToken();

}  // namespace Pelnar::Ads
