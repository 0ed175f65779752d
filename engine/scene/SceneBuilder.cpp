/*
 * Turns JSON object entries into trees of scene objects in two phases: first everything is read
 * and built with creation held back, then references are resolved and creation runs. BuildObject
 * recurses through children and, by way of BuildFromTemplate, through templates, while one Pending
 * carries the scopes, objects, roots and places of the whole build. Instantiate and BuildScene end
 * in Finish, whereas CheckTemplate throws its copy away. A failure travels as an exception up to
 * these three, which destroy the recorded roots and rethrow.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
// The ids of one file: references in a file point at objects of the same file.
struct Scope {
    std::string file;
    // Filled as BuildObject reaches each entry with an "id", so an id further down the file is
    // missing until then; steps that need it wait in deferred.
    std::unordered_map<std::string, Ref<SceneObject>> ids;
    std::vector<std::function<void()>> deferred;
};

// An empty parent path marks a root: "" and "Tank" give "Tank", then "Tank" and "Gun" give
// "Tank/Gun".
std::string ObjectPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

constexpr std::array ObjectKeys{"id",       "name",  "tag",        "layer",    "active",   "position",
                                "rotation", "scale", "components", "children", "template", "overrides"};
constexpr std::array ComponentKeys{"type", "enabled", "fields"};

// Refuses misspelt keys, which would otherwise be ignored in silence: "postion" in an object entry
// fails as not being a property of an object. The entry must already be known to be a JSON object,
// since key() throws for other kinds.
template <std::size_t N>
void CheckKeys(const Json& entry, const std::array<const char*, N>& known, const char* what, ReadContext& ctx) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }) == known.end()) {
            ctx.Fail(fmt::format("\"{}\" is not a property of {}", it.key(), what));
        }
    }
}
}  // namespace

namespace {
ReadPlace PlaceOf(const ReadContext& ctx) {
    ReadPlace place;
    place.file = ctx.file;
    place.object = ctx.object;
    return place;
}
}  // namespace

struct SceneBuilder::Pending {
    // Held by pointer because BuildObject keeps a reference to its Scope, and its lookup captures
    // one, while nested templates append here; growth must not move them.
    std::vector<std::unique_ptr<Scope>> scopes;
    Scope* scope = nullptr;
    // Parents come before their children, and objects of nested templates count too, so the size
    // of this list is what MaxObjects limits.
    std::vector<Ref<SceneObject>> built;
    std::vector<Ref<SceneObject>> roots;
    std::vector<std::string> templates;  // the templates being copied, outermost first
    // Where each object built is named, for the checks of where it stands.
    std::unordered_map<const SceneObject*, ReadPlace> places;

    Scope& Enter(const std::string& file) {
        scopes.push_back(std::make_unique<Scope>());
        scopes.back()->file = file;
        scope = scopes.back().get();
        return *scope;
    }
};

void SceneBuilder::ApplyObjectProperties(SceneObject& object, const Json& entry, ReadContext& ctx) {
    // Returns whether the key was there. An absent key leaves the object's value alone, which for
    // a copy of a template is the template's own. ctx.field is set only during the read, to name
    // the field in a failure.
    auto read = [&](const char* key, auto& value, const Limits& limits = {}) {
        if (!entry.contains(key)) return false;
        ctx.field = key;
        ReadField(entry[key], value, ctx, limits);
        ctx.field.clear();
        return true;
    };
    std::string text;
    if (read("name", text)) object.SetName(text);
    if (read("tag", text)) object.SetTag(text);
    if (entry.contains("layer")) {
        ctx.field = "layer";
        const Json& layer = entry["layer"];
        // A layer is an index from 0 to Layers::Count - 1 or a known name; anything else, such as
        // -1, fails.
        if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < Layers::Count) {
            object.SetLayer(layer.get<int>());
        } else if (auto named = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>()) : std::nullopt) {
            object.SetLayer(*named);
        } else {
            ctx.Fail(fmt::format("{} is not a layer", Quoted(layer.dump())));
        }
        ctx.field.clear();
    }
    bool active = true;
    if (read("active", active)) object.activeSelf_ = active;
    glm::vec3 v;
    if (read("position", v, Between(-MaxCoordinate, MaxCoordinate))) object.GetTransform().SetLocalPosition(v);
    if (read("rotation", v, Between(-360, 360))) object.GetTransform().SetLocalEulerAngles(v);
    if (read("scale", v, Between(-MaxSize, MaxSize))) object.GetTransform().SetLocalScale(v);
}

void SceneBuilder::AddComponents(SceneObject& object, const Json& entry, Pending& pending, ReadContext& ctx) {
    if (!entry.contains("components")) return;
    const Json& components = entry["components"];
    if (!components.is_array()) ctx.Fail("\"components\" must be an array");
    for (const Json& c : components) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.Fail("every component needs a \"type\" name");
        }
        ctx.component = c["type"].get<std::string>();
        CheckKeys(c, ComponentKeys, "a component", ctx);
        auto component = ComponentRegistry::Create(ctx.component);
        // Fail throws, and the lines after each check count on that: a null component must not
        // reach AddComponentDeferred.
        if (!component) ctx.Fail("no component type of this name");
        Component& added = object.AddComponentDeferred(std::move(component));
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) ctx.Fail("\"enabled\" must be true or false");
            added.enabled_ = c["enabled"].get<bool>();
        }
        if (c.contains("fields")) {
            if (!c["fields"].is_object()) ctx.Fail("\"fields\" must be an object");
            JsonFieldReader reader(c["fields"], ctx);
            added.VisitFields(reader);
            reader.CheckAllUsed();
        }
        // ctx ends with this object's BuildObject call, so the waiting steps move to the scope,
        // which lasts as long as the whole build.
        for (auto& d : ctx.deferred) pending.scope->deferred.push_back(std::move(d));
        ctx.deferred.clear();
        ctx.component.clear();
    }
}

// Visits the fields of components the template has already set a second time, now reading from the
// override's JSON. Only the template's components can be targets, because BuildObject calls this
// before AddComponents adds the entry's own.
void SceneBuilder::ApplyOverrides(SceneObject& object, const Json& overrides, Pending& pending, ReadContext& ctx) {
    if (!overrides.is_object()) ctx.Fail("\"overrides\" must map component types to fields");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        ctx.component = it.key();
        Component* target = nullptr;
        for (const auto& c : object.Components()) {
            if (c->TypeName() == it.key()) target = c.get();
        }
        if (!target) ctx.Fail("the template has no component of this type to override");
        if (!it.value().is_object()) ctx.Fail("overrides must be an object of fields");
        JsonFieldReader reader(it.value(), ctx);
        target->VisitFields(reader);
        reader.CheckAllUsed();
        for (auto& d : ctx.deferred) pending.scope->deferred.push_back(std::move(d));
        ctx.deferred.clear();
    }
    ctx.component.clear();
}

// Builds the template's root in a scope of its own, so its ids cannot clash with those of the
// naming file or of another copy. The root counts as the same nesting level as the entry that
// names it.
SceneObject& SceneBuilder::BuildFromTemplate(const Json& entry, Transform* parent, Pending& pending,
                                             const std::string& path, int depth, ReadContext& ctx) {
    if (!entry["template"].is_string()) ctx.Fail("\"template\" must be the path of a template");
    const std::string name = entry["template"].get<std::string>();
    // The list holds the templates still being copied. When A holds B and B holds A, it is [A, B]
    // on meeting A again, and the message reads "template A contains itself (A -> B -> A)". A name
    // leaves once its copy is built, so two siblings may use the same template.
    if (std::find(pending.templates.begin(), pending.templates.end(), name) != pending.templates.end()) {
        std::string chain;
        for (const std::string& t : pending.templates) chain += t + " -> ";
        ctx.Fail(fmt::format("template {} contains itself ({}{})", name, chain, name));
    }
    std::shared_ptr<const Template> asset;
    try {
        asset = Assets::LoadTemplate(name);
    } catch (const DataError& e) {
        ctx.Fail(e.what());
    }
    Scope& scope = *pending.scope;
    pending.Enter(asset->path);
    pending.templates.push_back(name);
    SceneObject& object = BuildObject(asset->root, parent, pending, path, depth);
    pending.templates.pop_back();
    // The entry's components and overrides belong to the naming file, so their deferred steps must
    // go to that file's scope again.
    pending.scope = &scope;
    return object;
}

SceneObject& SceneBuilder::BuildObject(const Json& entry, Transform* parent, Pending& pending, const std::string& path,
                                       int depth) {
    Scope& scope = *pending.scope;
    ReadContext ctx;
    ctx.file = scope.file;
    ctx.object = ObjectPath(path, entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                      ? entry["name"].get<std::string>()
                                      : "?");
    // The test with contains comes first because operator[] alone would insert an empty entry, and
    // the id would then look used.
    ctx.lookup = [&scope](const std::string& id) { return scope.ids.contains(id) ? scope.ids[id].Get() : nullptr; };
    ctx.checkTemplate = [this](const Template& asset) { CheckTemplate(asset); };
    if (!entry.is_object()) ctx.Fail("an object entry must be a JSON object");
    CheckKeys(entry, ObjectKeys, "an object", ctx);
    // Roots start at 1, so level 64 passes and level 65 fails, which also bounds the recursion.
    if (depth > MaxNesting) ctx.Fail(fmt::format("objects nest more than {} levels deep", MaxNesting));

    SceneObject* object = nullptr;
    if (entry.contains("template")) {
        object = &BuildFromTemplate(entry, parent, pending, path, depth, ctx);
        ApplyObjectProperties(*object, entry, ctx);
        // Replaces the place recorded while reading the template, so a later fault is blamed on
        // the entry that put the copy there.
        ReadPlace& place = pending.places[object] = PlaceOf(ctx);
        if (!entry.contains("name")) place.object = ObjectPath(path, object->Name());
        if (entry.contains("overrides")) ApplyOverrides(*object, entry["overrides"], pending, ctx);
    } else {
        // Tested before creating: the 20000th object is still made, the next one fails.
        if (pending.built.size() >= MaxObjects) {
            ctx.Fail(fmt::format("more than {} objects in one file, with its templates", MaxObjects));
        }
        object = &world_.CreateObject("GameObject", parent);
        object->deferCreation_ = true;
        pending.built.emplace_back(object);
        pending.places[object] = PlaceOf(ctx);
        // Recorded before any property is read, so a failure from here on still finds the root to
        // destroy.
        if (!parent) pending.roots.emplace_back(object);
        ApplyObjectProperties(*object, entry, ctx);
        if (entry.contains("overrides")) ctx.Fail("\"overrides\" belong to an object made from a template");
    }
    AddComponents(*object, entry, pending, ctx);

    if (entry.contains("id")) {
        if (!entry["id"].is_string()) ctx.Fail("\"id\" must be a text");
        const std::string id = entry["id"].get<std::string>();
        if (scope.ids.contains(id)) ctx.Fail(fmt::format("the id \"{}\" is used twice", id));
        scope.ids[id] = Ref<SceneObject>(object);
    }
    if (entry.contains("children")) {
        if (!entry["children"].is_array()) ctx.Fail("\"children\" must be an array");
        for (const Json& child : entry["children"]) {
            BuildObject(child, &object->GetTransform(), pending, ctx.object, depth + 1);
        }
    }
    return *object;
}

// Runs once everything is built, since a world position depends on all parents and an entry may
// replace its template's pose. The deferred steps have not run yet, so component checks cannot
// count on references that wait for them.
void SceneBuilder::CheckAfterRead(Pending& pending) {
    for (auto& ref : pending.built) {
        const SceneObject* object = ref.Get();
        if (!object) continue;
        ReadPlace where = pending.places.at(object);
        const glm::vec3 position = object->GetTransform().Position();
        if (!OnBattlefield(position)) {
            where.field = "position";
            where.Fail(fmt::format("stands at [{}, {}, {}], beyond the battlefield's extent of {} from its centre",
                                   position.x, position.y, position.z, BattlefieldExtent));
        }
        for (const auto& component : object->Components()) {
            where.component = std::string(component->TypeName());
            where.field.clear();
            component->CheckAfterRead(where);
        }
    }
}

// The order matters: references are resolved first, so that beforeCreation and the creation steps
// meet a linked tree; beforeCreation may then still refuse by throwing; creation comes last, root
// by root.
void SceneBuilder::Finish(Pending& pending, const BeforeCreation& beforeCreation) {
    for (auto& scope : pending.scopes) {
        for (auto& resolve : scope->deferred) resolve();
    }
    if (beforeCreation) {
        std::vector<SceneObject*> built;
        for (auto& ref : pending.built) {
            if (SceneObject* o = ref.Get()) built.push_back(o);
        }
        beforeCreation(built);
    }
    // Cleared on every object before the first activation, so a creation step that reaches another
    // object of this build does not find it still held back.
    for (auto& ref : pending.built) {
        if (SceneObject* o = ref.Get()) o->deferCreation_ = false;
    }
    // Each root is looked up anew, because the creation of an earlier one may have destroyed or
    // deactivated it.
    for (auto& ref : pending.roots) {
        SceneObject* root = ref.Get();
        if (root && !root->pendingDestroy_ && root->ActiveInHierarchy()) root->RunActivation();
    }
}

void SceneBuilder::CheckTemplate(const Template& asset) {
    // A template may name itself, or one that names it back (a unit that drops copies of
    // itself): one check each is enough.
    if (asset.check != Template::Check::NotYet) return;
    // Marked before building, which ends the recursion: if a field of A names B and a field of B
    // names A, reading B finds A Running and returns, B passes, and then A does.
    asset.check = Template::Check::Running;
    Pending pending;
    pending.Enter(asset.path);
    pending.templates.push_back(asset.path);
    try {
        BuildObject(asset.root, nullptr, pending, "", 1);
        CheckAfterRead(pending);
        for (auto& scope : pending.scopes) {
            for (auto& resolve : scope->deferred) resolve();
        }
    } catch (...) {
        // Back to NotYet, so the next field naming this template checks it again instead of taking
        // the early return as if it had passed.
        asset.check = Template::Check::NotYet;
        for (auto& ref : pending.roots) {
            if (SceneObject* o = ref.Get()) world_.DestroyImmediate(*o);
        }
        throw;
    }
    for (auto& ref : pending.roots) {
        if (SceneObject* o = ref.Get()) world_.DestroyImmediate(*o);
    }
    asset.check = Template::Check::Passed;
}

SceneObject& SceneBuilder::Instantiate(const Template& asset, std::optional<glm::vec3> position,
                                       std::optional<glm::quat> rotation, Transform* parent) {
    Pending pending;
    pending.Enter(asset.path);
    pending.templates.push_back(asset.path);
    try {
        SceneObject& root = BuildObject(asset.root, parent, pending, "", 1);
        // BuildObject records only objects without a parent, so a root under one is added here for
        // Finish to activate.
        if (parent) pending.roots.emplace_back(&root);
        // The pose is replaced before Finish, so creation steps already see the final place.
        if (position) root.GetTransform().SetPosition(*position);
        if (rotation) root.GetTransform().SetRotation(*rotation);
        Finish(pending);
        return root;
    } catch (...) {
        for (auto& ref : pending.roots) {
            if (SceneObject* o = ref.Get()) world_.DestroyImmediate(*o);
        }
        throw;
    }
}

std::vector<SceneObject*> SceneBuilder::BuildScene(const Json& scene, const std::string& file,
                                                   const BeforeCreation& beforeCreation) {
    Pending pending;
    pending.Enter(file);
    try {
        if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
            throw DataError(fmt::format("file {}: a scene needs an \"objects\" array", file));
        }
        for (auto it = scene.begin(); it != scene.end(); ++it) {
            if (it.key() != "objects") {
                throw DataError(fmt::format("file {}: \"{}\" is not a property of a scene", file, it.key()));
            }
        }
        // All entries share one Pending, so ids must be unique across the file and an entry may
        // refer to a later one.
        for (const Json& entry : scene["objects"]) BuildObject(entry, nullptr, pending, "", 1);
        CheckAfterRead(pending);
        Finish(pending, beforeCreation);
    } catch (...) {
        for (auto& ref : pending.roots) {
            if (SceneObject* o = ref.Get()) world_.DestroyImmediate(*o);
        }
        throw;
    }
    // Read through the refs again because a creation step may have destroyed a root, which is then
    // left out.
    std::vector<SceneObject*> roots;
    for (auto& ref : pending.roots) {
        if (SceneObject* o = ref.Get()) roots.push_back(o);
    }
    return roots;
}

SceneObject& Instantiate(const Template& asset, std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
                         Transform* parent) {
    return SceneBuilder(World::Current()).Instantiate(asset, position, rotation, parent);
}

}  // namespace Engine
