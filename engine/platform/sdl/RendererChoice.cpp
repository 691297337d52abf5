#include "engine/platform/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#if !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace engine {
namespace {
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

bool ShowsNothing(std::string_view videoDriver) { return videoDriver == "dummy" || videoDriver == "offscreen"; }
}  // namespace

std::optional<RendererRequest> ParseRendererRequest(std::string_view text) {
    for (RendererRequest r : {RendererRequest::Auto, RendererRequest::Software, RendererRequest::OpenGL, RendererRequest::OpenGLES2})
        if (text == RendererRequestName(r)) return r;
    return std::nullopt;
}

std::string_view RendererRequestName(RendererRequest request) {
    switch (request) {
        case RendererRequest::Software: return "software";
        case RendererRequest::OpenGL: return "opengl";
        case RendererRequest::OpenGLES2: return "opengles2";
        case RendererRequest::Auto: break;
    }
    return "auto";
}

bool IsSoftwareGl(std::string_view glRenderer) {
    const std::string name = Lowered(glRenderer);
    for (std::string_view marker : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render driver"})
        if (name.find(marker) != std::string::npos) return true;
    return false;
}

bool NeedsGlProbe(RendererRequest request, std::string_view videoDriver, const GlFacts& facts) {
    return request == RendererRequest::Auto && !ShowsNothing(videoDriver) && facts.gpuDevicePresent &&
           !facts.forcedSoftware && !facts.probed;
}

RendererChoice ChooseRenderer(RendererRequest request, std::string_view videoDriver, const GlFacts& facts) {
    switch (request) {
        case RendererRequest::Software: return {"software", "asked for"};
        case RendererRequest::OpenGL: return {"opengl", "asked for"};
        case RendererRequest::OpenGLES2: return {"opengles2", "asked for"};
        case RendererRequest::Auto: break;
    }
    if (ShowsNothing(videoDriver)) return {"software", "the " + std::string(videoDriver) + " video driver has no GL"};
    if (facts.forcedSoftware) return {"software", "LIBGL_ALWAYS_SOFTWARE is set: GL would rasterise on the CPU"};
    if (!facts.gpuDevicePresent) return {"software", "no GPU device (/dev/dri, /dev/nvidia*): GL would rasterise on the CPU"};
    if (!facts.probed) return {"software", "GL was not probed"};
    if (facts.glRenderer.empty())
        return {"software", "no GL" + (facts.probeError.empty() ? std::string() : ": " + facts.probeError)};
    if (IsSoftwareGl(facts.glRenderer)) return {"software", "GL is " + facts.glRenderer + ", which rasterises on the CPU"};
    return {"opengl", "GL is " + facts.glRenderer};
}

GlFacts ReadGlFacts() {
    GlFacts facts;
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    facts.forcedSoftware = forced && *forced && std::string_view(forced) != "0" && std::string_view(forced) != "false";
#if defined(__EMSCRIPTEN__)
    facts.gpuDevicePresent = true;  // the browser decides; its WebGL is the only GL there is
#else
    std::error_code error;
    facts.gpuDevicePresent = std::filesystem::exists("/dev/nvidia0", error);
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) facts.gpuDevicePresent = true;
    }
#endif
    return facts;
}

#if defined(__EMSCRIPTEN__)
void ProbeGl(GlFacts& facts) {
    facts.probed = true;
    facts.glRenderer = "WebGL";
}
#else
namespace {
constexpr int kProbeTimeoutMs = 3000;

// Runs in the child: answers GL_RENDERER on the pipe, or "!" and the reason it could not.
[[noreturn]] void AnswerProbe(int out) {
    std::string answer = "!";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        answer += SDL_GetError();
    } else if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN); !window) {
        answer += SDL_GetError();
    } else if (SDL_GLContext context = SDL_GL_CreateContext(window); !context) {
        answer += SDL_GetError();
    } else {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        answer = name ? reinterpret_cast<const char*>(name) : "!glGetString gave nothing";
    }
    for (std::size_t written = 0; written < answer.size();) {
        const ssize_t n = write(out, answer.data() + written, answer.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    _exit(0);  // nothing of the parent's (atexit handlers, buffers) runs here
}
}  // namespace

void ProbeGl(GlFacts& facts) {
    facts.probed = true;
    int answer[2];
    if (pipe(answer) != 0) {
        facts.probeError = "the probe's pipe could not be made";
        return;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        AnswerProbe(answer[1]);
    }
    close(answer[1]);
    if (child < 0) {
        close(answer[0]);
        facts.probeError = "the probe could not start";
        return;
    }
    std::string text;
    std::array<char, 256> buffer{};
    pollfd readable{answer[0], POLLIN, 0};
    while (poll(&readable, 1, kProbeTimeoutMs) > 0) {
        const ssize_t n = read(answer[0], buffer.data(), buffer.size());
        if (n <= 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(answer[0]);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);  // a driver that hangs: no GL to be had in good time
        waitpid(child, &status, 0);
        if (text.empty()) text = "!the probe did not answer within 3 s";
    }
    if (text.empty()) text = "!the probe ended without an answer";
    if (text.front() == '!') facts.probeError = text.substr(1);
    else facts.glRenderer = text;
}
#endif

}  // namespace engine
