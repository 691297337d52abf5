#include "engine/data/JsonFile.h"

#include "engine/data/BoundedRead.h"
#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {
struct TooDeep {};
}  // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& fileName) {
    if (text.size() > kMaxJsonBytes)
        throw LoadError(fileName, "", std::to_string(text.size()) + " bytes, over the limit of " + ByteCount(kMaxJsonBytes));
    // The parser itself does not recurse, but everything that walks its result does.
    const nlohmann::json::parser_callback_t depthCheck = [](int depth, nlohmann::json::parse_event_t event,
                                                            nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, depthCheck);
    } catch (const TooDeep&) {
        throw LoadError(fileName, "", "nested deeper than the limit of " + std::to_string(kMaxJsonDepth) + " levels");
    } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers too large to hold
        throw LoadError(fileName, "", std::string("invalid JSON: ") + e.what());
    }
}

nlohmann::json ParseJsonResourceFile(std::string_view resourcePath) {
    const std::string fileName = std::string(resourcePath) + ".json";
    const auto file = Resources::FileOf(resourcePath, ".json");
    if (!file) throw LoadError(fileName, "", "not a valid resource path");
    std::string text;
    try {
        text = ReadInputFile(*file, kMaxJsonBytes, "");
    } catch (const ReadLimitError& e) {
        throw LoadError(fileName, "", e.what());
    }
    return ParseJsonText(text, fileName);
}

}  // namespace engine
