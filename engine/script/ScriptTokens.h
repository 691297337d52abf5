#pragma once
// Splits one script line into words: blanks separate, "double quotes" keep blanks and end a word,
// # outside quotes starts a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptWord {
    std::string text;
    bool quoted = false;
};

// None when a quote is left open.
std::optional<std::vector<ScriptWord>> SplitScriptLine(std::string_view line);

}  // namespace engine
