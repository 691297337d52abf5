#include "engine/scene/ObjectLoader.h"

#include "engine/data/JsonFile.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Registry.h"
#include "engine/data/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace engine {
namespace {
using Json = nlohmann::json;

// Parsed templates are kept by the scene: a template is instantiated many times but parsed once.
std::shared_ptr<const Json> CachedTemplate(Scene& scene, const std::string& resourcePath) {
    const auto file = Resources::FileOf(resourcePath, ".json");
    // Keyed by the resolved file when there is one, otherwise by the resource path. If parsing
    // throws, the entry stays null and the next call tries again.
    auto& entry = scene.resources().templates[file ? file->string() : resourcePath];
    if (!entry) entry = std::make_shared<const Json>(ParseJsonResourceFile(resourcePath));
    return entry;
}

void ReadComponent(GameObject& object, const JsonValue& v) {
    if (!v.isObject()) v.Fail("expected a component object {\"type\": ...}");
    const std::string typeName = v["type"].asString();
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type) v["type"].Fail("unknown component type \"" + typeName + "\"");
    if (!type->create) v["type"].Fail("component type \"" + typeName + "\" cannot be created");
    auto owned = type->create();
    Component& component = *owned;
    // Attached before its members are read, so field readers and property setters already work on
    // a component that belongs to its object. Ownership moves to the object; the reference taken
    // above stays usable because the component itself does not move.
    object.Attach(std::move(owned), type);
    v.ForEachMember([&](std::string_view key, const JsonValue& m) {
        if (key == "type") return;
        if (key == "enabled") return component.SetEnabled(m.asBool());
        // FindField also searches registered bases, so inherited fields can be set from the file.
        // The reader may defer a reference instead of setting it at once.
        const FieldInfo* field = type->FindField(key);
        if (!field) m.Fail("unknown field \"" + std::string(key) + "\" of " + typeName);
        field->read(component, m);
    });
}

void ReadObjectMembers(Scene& scene, GameObject& object, const JsonValue& v, GameObject* parent);

// Marks a file as being built for as long as it is read.
struct IncludeScope {
    IncludeScope(Scene& scene, const std::string& path) : chain(scene.resources().includeChain) {
        chain.push_back(path);
    }
    // Popping in the destructor keeps the chain right when reading throws. Copying is deleted
    // because a second destructor would pop another file's entry.
    ~IncludeScope() { chain.pop_back(); }
    std::vector<std::string>& chain;
    IncludeScope(const IncludeScope&) = delete;
    IncludeScope& operator=(const IncludeScope&) = delete;
};

// {"include": "scenes/parts/hud", ...}: the object of another file, built in place as part of this
// file (its references resolve against this file's roots); other members override its own.
GameObject& BuildIncluded(Scene& scene, const JsonValue& v, GameObject* parent) {
    const std::string includePath = v["include"].asString();
    if (!Resources::Exists(includePath, ".json")) v["include"].Fail("no file \"" + includePath + ".json\"");
    const auto& chain = scene.resources().includeChain;
    if (std::find(chain.begin(), chain.end(), includePath) != chain.end())
        v["include"].Fail("\"" + includePath + "\" includes itself");
    // Each file is bounded in depth; a long chain of them would still build by deep recursion.
    constexpr std::size_t kMaxIncludeDepth = 16;
    if (chain.size() >= kMaxIncludeDepth)
        v["include"].Fail("includes nest deeper than the limit of " + std::to_string(kMaxIncludeDepth) + " files");
    const IncludeScope scope(scene, includePath);
    const auto json = CachedTemplate(scene, includePath);
    // The included file's own errors name that file.
    LoadContext included(includePath + ".json", scene);
    const JsonValue body(json.get(), included);
    if (!body.isObject()) body.Fail("expected an object {\"name\": ...}");
    GameObject& object = scene.CreateBuildingObject(v.has("name") ? v["name"].asString() : body["name"].asString(), parent);
    ReadObjectMembers(scene, object, body, parent);
    v.ForEachMember([&](std::string_view key, const JsonValue& m) {
        if (key == "include" || key == "name") return;
        if (key != "position" && key != "rotation" && key != "scale" && key != "active")
            m.Fail("an include may only set name, position, rotation, scale and active");
        if (key == "active") return object.SetActive(m.asBool());
        if (key == "position") return FieldTraits<Vector3>::Read(object.transform().localPosition, m);
        if (key == "rotation") return FieldTraits<Vector3>::Read(object.transform().localEulerAngles, m);
        FieldTraits<Vector3>::Read(object.transform().localScale, m);
    });
    included.MoveReferencesTo(v.context());
    return object;
}

// A null parent makes a root. The object joins the scene before its members are read, which is why
// a failure part-way needs the cleanup in BuildRoots.
GameObject& BuildObject(Scene& scene, const JsonValue& v, GameObject* parent) {
    if (!v.isObject()) v.Fail("expected an object {\"name\": ...}");
    if (v.has("include")) return BuildIncluded(scene, v, parent);
    GameObject& object = scene.CreateBuildingObject(v["name"].asString(), parent);
    ReadObjectMembers(scene, object, v, parent);
    return object;
}

// Applies the members of an object that already exists; parent is used only to refuse keepAlive on
// a child. An unknown key fails the load rather than being skipped, so a misspelt member is
// noticed.
void ReadObjectMembers(Scene& scene, GameObject& object, const JsonValue& v, GameObject* parent) {
    v.ForEachMember([&](std::string_view key, const JsonValue& m) {
        if (key == "name") return;
        if (key == "tag") return void(object.tag = m.asString());
        if (key == "layer") {
            const int layer = m.asInt();
            // Both ends are allowed: 0 and 31 pass, -1 and 32 fail at the layer's own JSON path.
            if (layer < 0 || layer > 31) m.Fail("layer must be 0..31");
            return void(object.layer = layer);
        }
        if (key == "active") return object.SetActive(m.asBool());
        if (key == "keepAlive") {
            if (parent) m.Fail("only a root object can be kept alive");
            if (m.asBool()) scene.KeepAlive(object);
            return;
        }
        if (key == "position") return FieldTraits<Vector3>::Read(object.transform().localPosition, m);
        if (key == "rotation") return FieldTraits<Vector3>::Read(object.transform().localEulerAngles, m);
        if (key == "scale") return FieldTraits<Vector3>::Read(object.transform().localScale, m);
        if (key == "components") {
            for (std::size_t i = 0; i < m.size(); ++i) ReadComponent(object, m[i]);
            return;
        }
        if (key == "children") {
            for (std::size_t i = 0; i < m.size(); ++i) BuildObject(scene, m[i], &object);
            return;
        }
        m.Fail("unknown object member \"" + std::string(key) + "\"");
    });
}

// Builds the roots, resolves references, and only then runs the objects' moments. On an error
// everything built so far is removed again.
std::vector<GameObject*> BuildRoots(Scene& scene, const Json& json, const std::string& fileName, bool isScene,
                                    GameObject* parent) {
    LoadContext context(fileName, scene);
    const JsonValue root(&json, context);
    std::vector<GameObject*> roots;
    try {
        if (isScene) {
            root.ForEachMember([&](std::string_view key, const JsonValue& m) {
                if (key != "objects") m.Fail("unknown scene member \"" + std::string(key) + "\"");
            });
            const JsonValue objects = root["objects"];
            for (std::size_t i = 0; i < objects.size(); ++i) {
                roots.push_back(&BuildObject(scene, objects[i], parent));
                context.AddRoot(*roots.back());
            }
        } else {
            roots.push_back(&BuildObject(scene, root, parent));
            context.AddRoot(*roots.back());
        }
        context.ResolveAll();
    } catch (...) {
        for (GameObject* r : roots) scene.DestroyImmediate(*r);
        // An object that failed half-way is not in `roots` yet: remove what is left of it.
        for (GameObject* r : scene.roots())
            if (r->building()) scene.DestroyImmediate(*r);
        if (parent)
            for (GameObject* c : std::vector<GameObject*>(parent->children()))
                if (c->building()) scene.DestroyImmediate(*c);
        throw;
    }
    return roots;
}
}  // namespace

std::vector<GameObject*> LoadSceneText(Scene& scene, std::string_view text, const std::string& fileName) {
    const Json json = ParseJsonText(text, fileName);
    auto roots = BuildRoots(scene, json, fileName, true, nullptr);
    // Starts only when all roots are built and linked, so the first root's moments can already use
    // the last root.
    for (GameObject* r : roots) scene.FinishBuilding(*r);
    return roots;
}

std::vector<GameObject*> LoadSceneFile(Scene& scene, std::string_view resourcePath) {
    // Scene files are parsed on each load and do not go through the template cache.
    const Json json = ParseJsonResourceFile(resourcePath);
    auto roots = BuildRoots(scene, json, std::string(resourcePath) + ".json", true, nullptr);
    for (GameObject* r : roots) scene.FinishBuilding(*r);
    return roots;
}

GameObject& LoadTemplateText(Scene& scene, std::string_view text, const std::string& fileName, GameObject* parent) {
    const Json json = ParseJsonText(text, fileName);
    // With isScene false, BuildRoots returns exactly one root or throws, so front() has an
    // element.
    GameObject& root = *BuildRoots(scene, json, fileName, false, parent).front();
    scene.FinishBuilding(root);
    return root;
}

// A null position or eulerAngles keeps what the file says. An empty template throws a LoadError,
// so the returned reference always names a built object.
GameObject& InstantiateTemplate(Scene& scene, const Template& tmpl, GameObject* parent, const Vector3* position,
                                const Vector3* eulerAngles) {
    if (tmpl.empty()) throw LoadError("(no template)", "", "no template is set");
    const auto json = CachedTemplate(scene, tmpl.path);
    GameObject* built = nullptr;
    {
        // Only while its file is read: the moments run after may instantiate it again.
        const IncludeScope scope(scene, tmpl.path);
        built = BuildRoots(scene, *json, tmpl.path + ".json", false, parent).front();
    }
    GameObject& root = *built;
    // Placement is set before FinishBuilding, so the object's moments see its final position and
    // rotation rather than those in the file.
    if (position) root.transform().SetPosition(*position);
    if (eulerAngles) root.transform().localEulerAngles = *eulerAngles;
    scene.FinishBuilding(root);
    return root;
}

// An empty template answers false without a file lookup.
bool Template::Exists() const { return !empty() && Resources::Exists(path, ".json"); }

}  // namespace engine
