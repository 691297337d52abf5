// The page's vibration and reduced-motion hooks: the Vibration API where the browser has one (a
// phone's), and the person's prefers-reduced-motion choice.
#include "engine/platform/web/BrowserPlatform.h"

#include <emscripten/emscripten.h>

namespace {
EM_JS(void, driftline_vibrate, (int milliseconds), {
    if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});
EM_JS(int, driftline_prefers_reduced_motion, (), {
    return typeof window !== "undefined" && window.matchMedia &&
                   window.matchMedia("(prefers-reduced-motion: reduce)").matches
               ? 1
               : 0;
});
}  // namespace

namespace engine {

void BrowserPlatform::Vibrate(int milliseconds) {
    if (milliseconds > 0) driftline_vibrate(milliseconds);
}

bool BrowserPlatform::PrefersReducedMotion() const { return driftline_prefers_reduced_motion() != 0; }

}  // namespace engine
