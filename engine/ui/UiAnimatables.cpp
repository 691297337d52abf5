// The UI properties that animation clips can drive.
#include "engine/anim/Animatable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A float of component C; objects without C are left alone and read 0.
template <class C, class Set, class Get>
void RegisterOn(std::string name, Set set, Get get) {
    // The accessors are copied into the lambdas, which outlive this call. The component is looked
    // up at each access, so one added or removed later is respected.
    RegisterAnimatable(
        std::move(name),
        [set](GameObject& o, float v) {
            if (C* c = o.GetComponent<C>()) set(*c, v);
        },
        [get](const GameObject& o) {
            const C* c = o.GetComponent<C>();
            // A caller cannot tell this 0 from a component whose value really is 0.
            return c ? get(*c) : 0.0f;
        });
}

// The initialiser does the registering during static initialisation; the constant only gives it a
// reason to run, hence maybe_unused.
[[maybe_unused]] const bool registered = [] {
    // Writes x alone, so that a clip driving one axis leaves the other as it is.
    RegisterOn<RectTransform>(
        "RectTransform.anchoredPosition.x", [](RectTransform& r, float v) { r.transform().localPosition.x = v; },
        [](const RectTransform& r) { return r.anchoredPosition().x; });
    RegisterOn<RectTransform>(
        "RectTransform.anchoredPosition.y", [](RectTransform& r, float v) { r.transform().localPosition.y = v; },
        [](const RectTransform& r) { return r.anchoredPosition().y; });
    RegisterOn<Image>(
        "Image.color.a", [](Image& i, float v) { i.color.a = v; }, [](const Image& i) { return i.color.a; });
    // Goes through the setter, so a curve that overshoots to 1.1 is stored as 1.
    RegisterOn<Image>(
        "Image.fillAmount", [](Image& i, float v) { i.SetFillAmount(v); }, [](const Image& i) { return i.fillAmount(); });
    RegisterOn<Text>(
        "Text.color.a", [](Text& t, float v) { t.color.a = v; }, [](const Text& t) { return t.color.a; });
    // Stored as given, so 1.1 reads back as 1.1; CanvasGroup::Factor limits it when the opacity is
    // used.
    RegisterOn<CanvasGroup>(
        "CanvasGroup.alpha", [](CanvasGroup& g, float v) { g.alpha = v; }, [](const CanvasGroup& g) { return g.alpha; });
    return true;
}();

}  // namespace
}  // namespace engine
