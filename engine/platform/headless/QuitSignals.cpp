#include "engine/platform/headless/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine::QuitSignals {
namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int) { received = 1; }
}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART: a store write interrupted by the signal goes on instead of failing.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM}) {
        // A signal the caller chose to ignore (as a shell does for a background job) stays ignored.
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

bool Received() { return received != 0; }

}  // namespace engine::QuitSignals
