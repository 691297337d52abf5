/*
 * Turns JSON into a clip, rejecting unknown members, unknown properties and impossible times as it
 * reads, so that the animator need not test for them. ReadAnimationClip reads curves and events
 * through ReadBinding and ReadEvent, settles the length, then checks the events against it and
 * sorts them. Mistakes are reported through Fail on the JSON value at fault. LoadAnimationClip
 * does the same for a resource, through a shared cache.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/JsonResource.h"
#include "engine/scene/FieldTraits.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

ClipBinding ReadBinding(const JsonValue& v) {
    ClipBinding binding;
    bool hasProperty = false, hasCurve = false;
    v.ForEachMember([&](std::string_view key, const JsonValue& m) {
        if (key == "path") {
            binding.path = m.asString();
        } else if (key == "property") {
            const std::string name = m.asString();
            // The pointer stays good because the registry is a std::map that never erases; the
            // property must be registered before the clip is read.
            binding.property = FindAnimatable(name);
            if (!binding.property) m.Fail("unknown animatable property \"" + name + "\"");
            hasProperty = true;
        } else if (key == "curve") {
            FieldTraits<Curve>::Read(binding.curve, m);
            hasCurve = true;
        } else {
            m.Fail("unknown curve binding member \"" + std::string(key) + "\"");
        }
    });
    if (!hasProperty) v.Fail("missing \"property\"");
    if (!hasCurve) v.Fail("missing \"curve\"");
    return binding;
}

ClipEvent ReadEvent(const JsonValue& v) {
    ClipEvent event;
    bool hasTime = false;
    v.ForEachMember([&](std::string_view key, const JsonValue& m) {
        if (key == "time") {
            event.time = m.asFloat();
            if (event.time < 0) m.Fail("an event time cannot be negative");
            hasTime = true;
        } else if (key == "operation") {
            event.operation = m.asString();
            if (event.operation.empty()) m.Fail("an event needs an operation name");
        } else if (key == "argument") {
            // A number becomes text here, because an event carries its argument as a string.
            event.argument = m.isNumber() ? detail::FloatText(m.asFloat()) : m.asString();
        } else {
            m.Fail("unknown event member \"" + std::string(key) + "\"");
        }
    });
    if (!hasTime) v.Fail("missing \"time\"");
    if (event.operation.empty()) v.Fail("missing \"operation\"");
    return event;
}

}  // namespace

float AnimationClip::ClipTime(double time) const {
    if (loop) return length > 0 ? static_cast<float>(std::fmod(time, static_cast<double>(length))) : 0.0f;
    return static_cast<float>(std::min(time, static_cast<double>(length)));
}

AnimationClip ReadAnimationClip(const JsonValue& v) {
    if (!v.isObject()) v.Fail("expected a clip {\"length\": ..., \"curves\": [...]}");
    AnimationClip clip;
    std::optional<float> length;
    v.ForEachMember([&](std::string_view key, const JsonValue& m) {
        if (key == "length") {
            length = m.asFloat();
            if (*length < 0) m.Fail("a clip length cannot be negative");
        } else if (key == "wrap") {
            const std::string wrap = m.asString();
            if (wrap != "once" && wrap != "loop") m.Fail("unknown wrap \"" + wrap + "\" (once or loop)");
            clip.loop = wrap == "loop";
        } else if (key == "curves") {
            for (std::size_t i = 0; i < m.size(); ++i) clip.bindings.push_back(ReadBinding(m[i]));
        } else if (key == "events") {
            for (std::size_t i = 0; i < m.size(); ++i) clip.events.push_back(ReadEvent(m[i]));
        } else {
            m.Fail("unknown clip member \"" + std::string(key) + "\"");
        }
    });
    float latest = 0;
    for (const auto& b : clip.bindings) latest = std::max(latest, b.curve.LastTime());
    for (const auto& e : clip.events) latest = std::max(latest, e.time);
    // Without a given length, a last key at 0.5 and a last event at 0.75 make the clip 0.75 long.
    clip.length = length.value_or(latest);
    // Must run before the sort: clip.events[i] and events[i] match only while the clip keeps the
    // written order.
    if (v.has("events")) {
        const JsonValue events = v["events"];
        for (std::size_t i = 0; i < clip.events.size(); ++i)
            if (clip.events[i].time > clip.length) events[i]["time"].Fail("the event lies after the clip's end");
    }
    // Animator::FireEvents divides by the length of a looping clip and steps by it.
    if (clip.loop && clip.length <= 0) v.Fail("a looping clip needs a length above 0");
    // FireEvents stops at the first event later than the frame, so it needs time order; the stable
    // sort keeps events of equal time as written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view resourcePath, Scene& scene) {
    return CachedJsonResource<AnimationClip>(resourcePath, scene, &ReadAnimationClip);
}

}  // namespace engine
