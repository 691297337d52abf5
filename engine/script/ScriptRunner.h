#pragma once
// The game's automation: one command a line, run against the live engine (headless or windowed).
//   frames 30 | wait 1.5 | press world 0 -1 | press screen 540 960 | move world 0.5 2 over 1.0
//   release | click Canvas/Store/Buy | call Type.Op args... | set Type.field value
//   print Type.field | print text Canvas/Score | expect Type.field == 5 | expect text PATH == "0 m"
//   screenshot docs/shot.png | window 960x540
// `print` writes "NAME = VALUE" lines to the output; the first failed expect or unknown command stops
// the run with an error naming the line.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
struct ScriptWord;

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err);

    // A script's lines are short commands: anything longer is refused before it is held.
    static constexpr std::size_t kMaxLineBytes = 64u << 10;
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // Runs the whole script; 0 when every line succeeded, 1 after the first failure (a line or a
    // script over its limit is one).
    int Run(std::istream& script, std::string_view fileName);
    // Runs one line; the error text when it failed.
    std::optional<std::string> RunLine(std::string_view line);

private:
    using Words = std::vector<ScriptWord>;
    std::optional<std::string> Frames(const Words& w);
    std::optional<std::string> WaitSeconds(const Words& w);
    std::optional<std::string> Press(const Words& w);
    std::optional<std::string> Move(const Words& w);
    std::optional<std::string> Release(const Words& w);
    std::optional<std::string> Click(const Words& w);
    std::optional<std::string> ClickGui(const Words& w);
    std::optional<std::string> Call(const Words& w);
    std::optional<std::string> Set(const Words& w);
    std::optional<std::string> Print(const Words& w);
    std::optional<std::string> Expect(const Words& w);
    std::optional<std::string> Screenshot(const Words& w);
    std::optional<std::string> Window(const Words& w);

    // The value a `print`/`expect` subject names: "Type.field" or "text PATH" (consumes words).
    std::optional<std::string> ReadSubject(const Words& w, std::size_t& next, std::string& name, std::string& error);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    bool pressed_ = false;
};

}  // namespace engine
