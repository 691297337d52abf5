#pragma once
// The advertising account's token, a secret kept out of the repository. The environment variable
// DRIFTLINE_ADS_ACCOUNT_TOKEN wins when it holds a token; otherwise the file
// $XDG_CONFIG_HOME/driftline/ads-account-token (default ~/.config/...). From either, the token is
// the first line that is not blank, trimmed. Absent: empty.
#include <string>

namespace Pelnar::Ads {

std::string ReadAccountToken();

}  // namespace Pelnar::Ads
