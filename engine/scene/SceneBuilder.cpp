#include "engine/scene/SceneBuilder.h"

#include <unordered_map>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
// The ids of one file: references in a file point at objects of the same file.
struct Scope {
    std::string file;
    std::unordered_map<std::string, Ref<SceneObject>> ids;
    std::vector<std::function<void()>> deferred;
};

std::string ObjectPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}
}  // namespace

struct SceneBuilder::Pending {
    std::vector<std::unique_ptr<Scope>> scopes;
    Scope* scope = nullptr;
    std::vector<Ref<SceneObject>> built;
    std::vector<Ref<SceneObject>> roots;

    Scope& Enter(const std::string& file) {
        scopes.push_back(std::make_unique<Scope>());
        scopes.back()->file = file;
        scope = scopes.back().get();
        return *scope;
    }
};

void SceneBuilder::ApplyObjectProperties(SceneObject& object, const Json& entry, ReadContext& ctx) {
    auto read = [&](const char* key, auto& value) {
        if (!entry.contains(key)) return false;
        ctx.field = key;
        ReadField(entry[key], value, ctx);
        ctx.field.clear();
        return true;
    };
    std::string text;
    if (read("name", text)) object.SetName(text);
    if (read("tag", text)) object.SetTag(text);
    if (entry.contains("layer")) {
        ctx.field = "layer";
        const Json& layer = entry["layer"];
        if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < Layers::Count) {
            object.SetLayer(layer.get<int>());
        } else if (auto named = layer.is_string() ? Layers::NameToLayer(layer.get<std::string>()) : std::nullopt) {
            object.SetLayer(*named);
        } else {
            ctx.Fail(fmt::format("{} is not a layer", layer.dump()));
        }
        ctx.field.clear();
    }
    bool active = true;
    if (read("active", active)) object.activeSelf_ = active;
    glm::vec3 v;
    if (read("position", v)) object.GetTransform().SetLocalPosition(v);
    if (read("rotation", v)) object.GetTransform().SetLocalEulerAngles(v);
    if (read("scale", v)) object.GetTransform().SetLocalScale(v);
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
        auto component = ComponentRegistry::Create(ctx.component);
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
        for (auto& d : ctx.deferred) pending.scope->deferred.push_back(std::move(d));
        ctx.deferred.clear();
        ctx.component.clear();
    }
}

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

SceneObject& SceneBuilder::BuildObject(const Json& entry, Transform* parent, Pending& pending,
                                       const std::string& path) {
    Scope& scope = *pending.scope;
    ReadContext ctx;
    ctx.file = scope.file;
    ctx.object = ObjectPath(path, entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                      ? entry["name"].get<std::string>()
                                      : "?");
    ctx.lookup = [&scope](const std::string& id) { return scope.ids.contains(id) ? scope.ids[id].Get() : nullptr; };
    if (!entry.is_object()) ctx.Fail("an object entry must be a JSON object");

    SceneObject* object = nullptr;
    if (entry.contains("template")) {
        if (!entry["template"].is_string()) ctx.Fail("\"template\" must be the path of a template");
        std::shared_ptr<const Template> asset;
        try {
            asset = Assets::LoadTemplate(entry["template"].get<std::string>());
        } catch (const DataError& e) {
            ctx.Fail(e.what());
        }
        pending.Enter(asset->path);
        object = &BuildObject(asset->root, parent, pending, path);
        pending.scope = &scope;
        ApplyObjectProperties(*object, entry, ctx);
        if (entry.contains("overrides")) ApplyOverrides(*object, entry["overrides"], pending, ctx);
    } else {
        object = &world_.CreateObject("GameObject", parent);
        object->deferCreation_ = true;
        pending.built.emplace_back(object);
        if (!parent) pending.roots.emplace_back(object);
        ApplyObjectProperties(*object, entry, ctx);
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
            BuildObject(child, &object->GetTransform(), pending, ctx.object);
        }
    }
    return *object;
}

void SceneBuilder::Finish(Pending& pending, const std::function<void()>& beforeCreation) {
    for (auto& scope : pending.scopes) {
        for (auto& resolve : scope->deferred) resolve();
    }
    if (beforeCreation) beforeCreation();
    for (auto& ref : pending.built) {
        if (SceneObject* o = ref.Get()) o->deferCreation_ = false;
    }
    for (auto& ref : pending.roots) {
        SceneObject* root = ref.Get();
        if (root && !root->pendingDestroy_ && root->ActiveInHierarchy()) root->RunActivation();
    }
}

SceneObject& SceneBuilder::Instantiate(const Template& asset, std::optional<glm::vec3> position,
                                       std::optional<glm::quat> rotation, Transform* parent) {
    Pending pending;
    pending.Enter(asset.path);
    try {
        SceneObject& root = BuildObject(asset.root, parent, pending, "");
        if (parent) pending.roots.emplace_back(&root);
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
                                                   const std::function<void()>& beforeCreation) {
    Pending pending;
    pending.Enter(file);
    try {
        if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
            throw DataError(fmt::format("file {}: a scene needs an \"objects\" array", file));
        }
        for (const Json& entry : scene["objects"]) BuildObject(entry, nullptr, pending, "");
        Finish(pending, beforeCreation);
    } catch (...) {
        for (auto& ref : pending.roots) {
            if (SceneObject* o = ref.Get()) world_.DestroyImmediate(*o);
        }
        throw;
    }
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
