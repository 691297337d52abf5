#include "engine/data/JsonFile.h"

#include "engine/data/BoundedRead.h"
#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {
struct TooDeep {};

// Whether brackets outside strings ever nest past the limit. For any prefix the parser accepts it
// counts the same nesting as the parser, so a text it passes cannot trip the parser's depth check.
bool MayNestTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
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
        // The checking parser calls back for every value, and in wasm each such call that may
        // throw goes out through JavaScript: only a text that may be too deep is parsed with it.
        if (!MayNestTooDeep(text)) return nlohmann::json::parse(text);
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
