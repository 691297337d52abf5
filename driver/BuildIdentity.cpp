#include "driver/BuildIdentity.h"

#include "driver/StateHash.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace driver {
namespace {
void Mix(std::uint64_t& hash, const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 0x100000001b3ull;
    }
}
}  // namespace

std::string BuildIdentity(const std::filesystem::path& resources) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(resources, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        const std::string name = std::filesystem::relative(file, resources).generic_string();
        Mix(hash, name.c_str(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            Mix(hash, buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    return StateHashText(hash);
}

}  // namespace driver
