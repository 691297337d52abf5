#pragma once
// What one scene keeps of the resource files it has read: parsed templates, values made from
// JSON resources (clips, controllers), and the includes being built. Keyed by the file, not the
// path: tests and tools may move the resource folder.
#include <nlohmann/json_fwd.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ResourceCache {
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> templates;
    // Made values, keyed by the value's type name and the file.
    std::map<std::string, std::shared_ptr<const void>, std::less<>> values;
    // The included files being built, outermost first: a file that includes itself would never finish.
    std::vector<std::string> includeChain;
};

}  // namespace engine
