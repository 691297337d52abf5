#include "driver/BuildIdentity.h"

#include "driver/Fingerprint.h"
#include "driver/StateHash.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

namespace driver {

bool IsRuntimeResource(const std::filesystem::path& file) {
    // The extension without its dot, as a whole word of the space-separated list.
    const std::string extension = file.extension().string();
    if (extension.size() < 2) return false;
    const std::string_view kind = std::string_view(extension).substr(1);
    const std::string_view kinds = DRIFTLINE_RUNTIME_RESOURCE_TYPES;
    for (std::size_t at = kinds.find(kind); at != std::string_view::npos; at = kinds.find(kind, at + 1)) {
        const std::size_t end = at + kind.size();
        if ((at == 0 || kinds[at - 1] == ' ') && (end == kinds.size() || kinds[end] == ' ')) return true;
    }
    return false;
}

std::string BuildIdentity(const std::filesystem::path& resources) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(resources, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && IsRuntimeResource(it->path())) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kFnvOffset;
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        const std::string name = std::filesystem::relative(file, resources).generic_string();
        hash = Fnv1a({name.c_str(), name.size() + 1}, hash);
        std::ifstream in(file, std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            hash = Fnv1a({buffer.data(), static_cast<std::size_t>(in.gcount())}, hash);
    }
    return StateHashText(hash);
}

}  // namespace driver
