#pragma once
// The advertising account's token, a secret kept out of the repository. The environment variable
// DRIFTLINE_ADS_ACCOUNT_TOKEN wins when it holds a token; otherwise the file
// $XDG_CONFIG_HOME/driftline/ads-account-token (default ~/.config/...). From either, the token is
// the first line that is not blank, trimmed. Absent: empty. A file that others than the user may
// read or write gets a warning (the token itself is never logged).
#include <string>

namespace Pelnar::Ads {

std::string ReadAccountToken();

}  // namespace Pelnar::Ads
