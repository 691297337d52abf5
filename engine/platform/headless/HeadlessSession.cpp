/*
 * Wires a platform, an engine and a script runner together for one test and records the log while
 * it lives. Failed commands and reads come back from the engine as error values and leave here as
 * exceptions.
 */
#include "engine/platform/headless/HeadlessSession.h"

#include "engine/scene/MemberAccess.h"
#include "engine/scene/Template.h"

#include <stdexcept>

namespace engine {

// Members are built in declaration order, platform, engine, streams, then runner, so each exists
// before it is passed on.
HeadlessSession::HeadlessSession(float frameDuration, std::filesystem::path dataDirectory)
    : platform(frameDuration), engine(platform), runner_(engine, out_, err_) {
    engine.SetDataDirectory(std::move(dataDirectory));
    // The log record is shared by the process, so lines left by an earlier session are dropped
    // before recording starts.
    Log::ClearRecorded();
    Log::StartRecording();
}

HeadlessSession::~HeadlessSession() { Log::StopRecording(); }

GameObject& HeadlessSession::Instantiate(std::string_view templatePath) {
    return engine.scene().Instantiate(Template{std::string(templatePath)});
}

void HeadlessSession::Run(std::string_view command) {
    if (const auto error = runner_.RunLine(command))
        throw std::runtime_error(std::string(command) + ": " + *error);
}

std::string HeadlessSession::Read(std::string_view typeAndField) {
    const Access a = ReadMember(engine.scene(), typeAndField);
    if (!a.ok) throw std::runtime_error(a.error);
    return a.value;
}

std::vector<std::string> HeadlessSession::LogLines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : Log::Recorded())
        if (line.level == level) out.push_back(line.text);
    return out;
}

}  // namespace engine
