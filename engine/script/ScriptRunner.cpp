#include "engine/script/ScriptRunner.h"
#include "engine/data/BoundedRead.h"

#include "engine/scene/MemberAccess.h"
#include "engine/scene/Registry.h"
#include "engine/input/ImmediateGui.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Platform.h"
#include "engine/loop/Time.h"
#include "engine/loop/WindowSize.h"
#include "engine/render/Camera.h"
#include "engine/script/ScriptTokens.h"
#include "engine/ui/RectTransform.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <istream>
#include <ostream>

namespace engine {
namespace {
// The whole text must be a number: "1.5" is accepted, while "12px", "+5" and a leading space are
// refused.
std::optional<float> Number(const std::string& text) {
    float value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    // "inf" and "nan" are no place and no duration: a wait of inf would never end.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Puts one space between words, so the words a and b of a set command are written as "a b".
std::string Join(const std::vector<ScriptWord>& w, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i].text;
    return s;
}

// A field that refers to a component with a "text" field (a label) reads as that text.
std::string LabelTextOrValue(const Scene& scene, const std::string& value) {
    // A reference reads as path, '#', type name: "Canvas/Score#Label" looks for the component
    // "Label" on the object "Canvas/Score". Text that merely contains a '#' finds no such
    // component and comes back unchanged.
    const auto hash = value.find('#');
    if (hash == std::string::npos) return value;
    GameObject* object = scene.Find(value.substr(0, hash));
    Component* component = object ? object->GetComponent(value.substr(hash + 1)) : nullptr;
    const FieldInfo* text = component && component->type() ? component->type()->FindField("text") : nullptr;
    return text ? text->text(*component) : value;
}

// The screen point of a place given as "world X Y" or "screen X Y" (pixels, origin top left).
std::optional<Vector2> ScreenPoint(const std::vector<ScriptWord>& w, std::size_t at, std::string& error) {
    // The comma stores the message and then yields nullopt as the result. Only a minimum of words
    // is tested here; callers check their own exact count, since move has more words after the
    // place.
    if (w.size() < at + 3) return error = "expected world X Y or screen X Y", std::nullopt;
    const auto x = Number(w[at + 1].text), y = Number(w[at + 2].text);
    if (!x || !y) return error = "coordinates must be numbers", std::nullopt;
    if (w[at].text == "world") {
        const Camera* camera = Camera::main();
        if (!camera) return error = "no main camera to place a world point", std::nullopt;
        const Vector3 s = camera->WorldToScreenPoint({*x, *y, 0});
        return Vector2(s.x, s.y);
    }
    if (w[at].text == "screen") {
        const Vector2 size = Engine::Current().platform().ScreenSize();
        // Flips y to an origin at the bottom: on a screen 600 pixels high, a script y of 100
        // becomes 500.
        return Vector2(*x, size.y - *y);
    }
    return error = "expected world or screen, got \"" + w[at].text + "\"", std::nullopt;
}
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

int ScriptRunner::Run(std::istream& script, std::string_view fileName) {
    // Between its frames the script reads and writes this engine's scene, store and input.
    const EngineScope scope(engine_);
    std::string line;
    LineReader lines(script, kMaxLineBytes, kMaxBytes);
    for (int number = 1;; ++number) {
        const LineReader::Result read = lines.Next(line);
        if (read == LineReader::Result::End) break;
        if (read != LineReader::Result::Line) {
            err_ << fileName << ":" << number << ": "
                 << (read == LineReader::Result::TooLong ? "a line longer than the limit of " + ByteCount(kMaxLineBytes)
                                                         : "the script goes on past the limit of " + ByteCount(kMaxBytes))
                 << "\n";
            return 1;
        }
        if (const auto error = RunLine(line)) {
            err_ << fileName << ":" << number << ": " << *error << "\n";
            return 1;
        }
        if (engine_.quitRequested()) break;
    }
    return 0;
}

std::optional<std::string> ScriptRunner::RunLine(std::string_view line) {
    const auto words = SplitScriptLine(line);
    if (!words) return "a quote is not closed";
    // A line without words succeeds and does nothing.
    if (words->empty()) return std::nullopt;
    const std::string& command = (*words)[0].text;
    if (command == "frames") return Frames(*words);
    if (command == "wait") return WaitSeconds(*words);
    if (command == "press") return Press(*words);
    if (command == "move") return Move(*words);
    if (command == "release") return Release(*words);
    if (command == "click") return Click(*words);
    if (command == "call") return Call(*words);
    if (command == "set") return Set(*words);
    if (command == "print") return Print(*words);
    if (command == "expect") return Expect(*words);
    if (command == "screenshot") return Screenshot(*words);
    if (command == "window") return Window(*words);
    return "unknown command \"" + command + "\"";
}

std::optional<std::string> ScriptRunner::Frames(const Words& w) {
    int count = 0;
    if (w.size() != 2) return "usage: frames N";
    const auto [end, ec] = std::from_chars(w[1].text.data(), w[1].text.data() + w[1].text.size(), count);
    // Tested before the check for leftover characters, so "-3" and a number too large for int get
    // the range message, while "3.5", which stops at the point, gets the one below.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && count < 0))
        return "usage: frames N (\"" + w[1].text + "\" is out of range: 0 to " +
               std::to_string(std::numeric_limits<int>::max()) + ")";
    if (ec != std::errc() || end != w[1].text.data() + w[1].text.size())
        return "usage: frames N (\"" + w[1].text + "\" is not a whole number)";
    engine_.RunFrames(count);
    return std::nullopt;
}

// A wrong word count and an unreadable number both leave seconds empty and share the usage
// message; a negative number has its own.
std::optional<std::string> ScriptRunner::WaitSeconds(const Words& w) {
    const auto seconds = w.size() == 2 ? Number(w[1].text) : std::nullopt;
    if (!seconds) return "usage: wait SECONDS";
    if (*seconds < 0) return "usage: wait SECONDS (\"" + w[1].text + "\" is below 0)";
    engine_.RunFor(*seconds);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Press(const Words& w) {
    std::string error;
    const auto point = ScreenPoint(w, 1, error);
    if (!point) return "press: " + error;
    // The place takes words 1 to 3, so a fourth word after the command is refused before any input
    // is sent.
    if (w.size() != 4) return "usage: press world|screen X Y";
    engine_.Get<Input>().Press(*point);
    // Stays set across lines until Release; Move and Release refuse to run without it.
    pressed_ = true;
    engine_.Frame();
    return std::nullopt;
}

// Moves the held touch in a straight line from where it is now to the target, one step per frame,
// over the given game time.
std::optional<std::string> ScriptRunner::Move(const Words& w) {
    std::string error;
    // Settles early that words 2 and 3 are numbers; the loop dereferences their parsed values
    // without testing again.
    if (!ScreenPoint(w, 1, error)) return "move: " + error;
    const auto seconds = w.size() == 6 && w[4].text == "over" ? Number(w[5].text) : std::nullopt;
    if (!seconds || *seconds < 0) return "usage: move world|screen X Y over SECONDS";
    if (!pressed_) return "move: no touch is down (press first)";
    // World targets are followed in the world: the camera may scroll while the finger travels.
    const bool inWorld = w[1].text == "world";
    const Ref<Camera> camera(Camera::main());  // a step may destroy it
    // When the input reports no touch, the start is the target itself, so a screen move does not
    // travel.
    const Vector2 startScreen = Input::touchCount() > 0 ? Input::GetTouch(0).position : *ScreenPoint(w, 1, error);
    const Vector3 startWorld = inWorld && camera ? camera->ScreenToWorldPoint({startScreen.x, startScreen.y, 0})
                                                 : Vector3(0);
    const double begin = Time::time();
    // The body runs before the time is tested, so a move over 0 seconds still delivers its one
    // step. The small margin in the condition keeps rounding from adding a frame at the end.
    do {
        // Adds the frame time so that the point is the one due in the frame about to run. With
        // steady steps of 0.1 over 0.5 seconds, the first pass gives 0.2 and the fifth reaches 1.
        // The cap prevents overshooting, and zero seconds goes straight to 1 without a division.
        const float t = *seconds > 0 ? static_cast<float>(std::min(
                                            1.0, (Time::time() - begin + Time::deltaTime()) / *seconds))
                                      : 1.0f;
        Vector2 point;
        if (inWorld && !camera) return "move: the main camera is gone";
        if (inWorld) {
            const Vector3 target{*Number(w[2].text), *Number(w[3].text), 0};
            const Vector3 s = camera->WorldToScreenPoint(startWorld + (target - startWorld) * t);
            point = {s.x, s.y};
        } else {
            point = startScreen + (*ScreenPoint(w, 1, error) - startScreen) * t;
        }
        Input::Move(point);
        engine_.Frame();
    } while (Time::time() - begin + 1e-6 < *seconds && !engine_.quitRequested());
    return std::nullopt;
}

// Ends the touch begun by Press and runs a frame to deliver it; another move or release then fails
// until the next press.
std::optional<std::string> ScriptRunner::Release(const Words& w) {
    if (w.size() != 1) return "usage: release";
    if (!pressed_) return "release: no touch is down";
    engine_.Get<Input>().QueueRelease();
    pressed_ = false;
    engine_.Frame();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Click(const Words& w) {
    // Tested first because of its four words. With only two, "click gui" looks for an object named
    // gui.
    if (w.size() == 4 && w[1].text == "gui") return ClickGui(w);
    if (w.size() != 2) return "usage: click PATH, or click gui X Y";
    GameObject* object = engine_.scene().Find(w[1].text);
    if (!object) return "click: no object \"" + w[1].text + "\"";
    if (!object->activeInHierarchy()) return "click: \"" + w[1].text + "\" is not active";
    const auto* rect = object->GetComponent<RectTransform>();
    if (!rect) return "click: \"" + w[1].text + "\" is not a UI element";
    const Rect r = rect->ScreenRect();
    // A rectangle at (100, 200) that is 40 wide and 20 high is pressed at (120, 210).
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    Input& input = engine_.Get<Input>();
    // Press and release fall in separate frames, so the scene sees the touch down before it sees
    // it lifted. pressed_ is left alone: a click does not open the way for a move.
    input.Press(centre);
    engine_.Frame();
    input.Release();
    engine_.Frame();
    return std::nullopt;
}

// An immediate-mode button at a pixel (top left origin): delivered by the next GUI pass.
std::optional<std::string> ScriptRunner::ClickGui(const Words& w) {
    const auto x = Number(w[2].text), y = Number(w[3].text);
    if (!x || !y) return "usage: click gui X Y";
    // Passed on with the origin at the top left, without the flip that ScreenPoint makes.
    engine_.Get<ImmediateGui>().QueueClick({*x, *y});
    engine_.Frame();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Call(const Words& w) {
    if (w.size() < 2) return "usage: call Type.Operation [ARGUMENTS...]";
    std::vector<std::string> args;
    // Arguments stay text; the words after the operation's name are handed over in order.
    for (std::size_t i = 2; i < w.size(); ++i) args.push_back(w[i].text);
    const Access a = CallOperation(engine_.scene(), w[1].text, args);
    if (!a.ok) return "call: " + a.error;
    // An operation that gives back an empty value prints nothing.
    if (!a.value.empty()) out_ << w[1].text << " = " << a.value << "\n";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Set(const Words& w) {
    if (w.size() < 3) return "usage: set Type.field VALUE";
    const Access a = WriteMember(engine_.scene(), w[1].text, Join(w, 2));
    if (!a.ok) return "set: " + a.error;
    return std::nullopt;
}

// Reads one subject and moves next past it, so the caller knows where its remaining words begin.
// In "expect text Canvas/Score == 10" next goes from 1 to 3; a Type.field subject takes it to 2.
// On failure the message is left in error.
std::optional<std::string> ScriptRunner::ReadSubject(const Words& w, std::size_t& next, std::string& name,
                                                     std::string& error) {
    if (next >= w.size()) return error = "expected Type.field or text PATH", std::nullopt;
    if (w[next].text == "text") {
        if (next + 1 >= w.size()) return error = "expected a path after text", std::nullopt;
        name = w[next + 1].text;
        next += 2;
        GameObject* object = engine_.scene().Find(name);
        if (!object) return error = "no object \"" + name + "\"", std::nullopt;
        // The first component whose type has a "text" field wins; components without type
        // information are passed over.
        for (const auto& c : object->components()) {
            const FieldInfo* text = c->type() ? c->type()->FindField("text") : nullptr;
            if (text) return text->text(*c);
        }
        return error = "\"" + name + "\" has no text label", std::nullopt;
    }
    name = w[next].text;
    ++next;
    const Access a = ReadMember(engine_.scene(), name);
    if (!a.ok) return error = a.error, std::nullopt;
    return LabelTextOrValue(engine_.scene(), a.value);
}

std::optional<std::string> ScriptRunner::Print(const Words& w) {
    std::size_t next = 1;
    std::string name, error;
    const auto value = ReadSubject(w, next, name, error);
    if (!value) return "print: " + error;
    // Words left after the subject are an error rather than being ignored.
    if (next != w.size()) return "usage: print Type.field | print text PATH";
    out_ << name << " = " << *value << "\n";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Expect(const Words& w) {
    std::size_t next = 1;
    std::string name, error;
    const auto actual = ReadSubject(w, next, name, error);
    if (!actual) return "expect: " + error;
    // Exactly an operator and one value must remain, so a value with spaces has to be quoted to
    // stay one word.
    if (next + 2 != w.size()) return "usage: expect SUBJECT (==|!=|<|<=|>|>=) VALUE";
    const std::string& op = w[next].text;
    const ScriptWord& expected = w[next + 1];
    const auto a = Number(*actual), e = Number(expected.text);
    bool holds = false;
    // Quotes force a comparison as text: an actual "7" equals 007 but not "007". Without quotes,
    // both sides must still parse as numbers to be compared as such.
    if (!expected.quoted && a && e) {
        // The tolerance grows with the expected value: 0.5 for 5000, but never below 0.0001, so
        // that values near zero keep some room for rounding.
        if (op == "==") holds = std::fabs(*a - *e) <= 1e-4f * std::max(1.0f, std::fabs(*e));
        else if (op == "!=") holds = std::fabs(*a - *e) > 1e-4f * std::max(1.0f, std::fabs(*e));
        else if (op == "<") holds = *a < *e;
        else if (op == "<=") holds = *a <= *e;
        else if (op == ">") holds = *a > *e;
        else if (op == ">=") holds = *a >= *e;
        else return "expect: unknown comparison \"" + op + "\"";
    } else {
        // Text has no order here, so the four ordering operators end in the message below.
        if (op == "==") holds = *actual == expected.text;
        else if (op == "!=") holds = *actual != expected.text;
        else return "expect: \"" + op + "\" compares numbers, and \"" + *actual + "\" or \"" + expected.text + "\" is not one";
    }
    if (!holds) return "expect failed: " + name + " is \"" + *actual + "\", expected " + op + " \"" + expected.text + "\"";
    return std::nullopt;
}

// Runs no frame of its own, so earlier commands decide what has been drawn.
std::optional<std::string> ScriptRunner::Screenshot(const Words& w) {
    if (w.size() != 2) return "usage: screenshot FILE";
    if (!engine_.platform().SaveScreenshot(w[1].text))
        return "screenshot: cannot write \"" + w[1].text + "\" (screenshots need a window or the dummy video driver)";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Window(const Words& w) {
    const auto size = w.size() == 2 ? ParseWindowSize(w[1].text) : std::nullopt;
    if (!size)
        return "usage: window WIDTHxHEIGHT (pixels, each from 1 to " + std::to_string(WindowSize::kLargestSide) + ")";
    // A refused resize ends the command before the frame below is run.
    if (!engine_.platform().ResizeWindow(*size)) return "window: this run has no window to resize";
    // One frame lays the screens out for the new size before anything else looks at them.
    engine_.Frame();
    return std::nullopt;
}

}  // namespace engine
