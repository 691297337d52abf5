/*
 * Cuts a script line into words in one left-to-right pass, where the first character of each word
 * decides how it is read.
 */
#include "engine/script/ScriptTokens.h"

namespace engine {

std::optional<std::vector<ScriptWord>> SplitScriptLine(std::string_view line) {
    std::vector<ScriptWord> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            ScriptWord word{"", true};
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;  // \" and \\ inside quotes
                word.text += line[i++];
            }
            if (i >= line.size()) return std::nullopt;
            ++i;
            words.push_back(std::move(word));
        } else {
            // A quote or # inside a bare word is ordinary text, so a#b stays one word, while "a"b
            // gives two: a quoted a and a bare b.
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
            words.push_back({std::string(line.substr(i, j - i)), false});
            i = j;
        }
    }
    return words;
}

}  // namespace engine
