/*
 * Reduces a template's JSON tree to its look, then builds that copy in a temporary world and reads
 * the meshes back. The copy takes two passes: the first expands nested templates and drops
 * components, noting which objects the dropped ones refer to, and the second removes those
 * objects. An error while copying or building passes straight to the caller.
 */
#include "engine/render/TemplateModel.h"

#include <algorithm>
#include <set>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/DataError.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

// A template that names itself, directly or through others, would otherwise copy forever.
constexpr int kMaxNesting = 8;

// Copy must finish before WithoutHidden runs, because a reference may name an object that stands
// earlier in the tree. The hidden ids form one set for the whole tree, nested templates included.
// The look is held by reference and must outlive the copier.
class LookCopier {
public:
    explicit LookCopier(const ModelLook& look) : look_(look) {}

    // Depth counts template references, not levels of children, so children are copied at their
    // parent's depth. An entry's children are appended after those its template brought.
    Json Copy(const Json& entry, int depth) {
        if (!entry.is_object()) return entry;  // the builder names the fault
        Json result = entry.contains("template") ? CopyNested(entry, depth) : CopyPlain(entry);
        if (entry.contains("children") && entry["children"].is_array()) {
            for (const Json& child : entry["children"]) result["children"].push_back(Copy(child, depth));
        }
        return result;
    }

    // A hidden child goes with its whole subtree. Only children are tested, so the root stays even
    // if its own id is in the set.
    Json WithoutHidden(const Json& entry) const {
        if (!entry.is_object() || !entry.contains("children") || !entry["children"].is_array()) return entry;
        Json result = entry;
        result["children"] = Json::array();
        for (const Json& child : entry["children"]) {
            const bool hidden = child.is_object() && child.contains("id") && child["id"].is_string() &&
                                hidden_.contains(child["id"].get<std::string>());
            if (!hidden) result["children"].push_back(WithoutHidden(child));
        }
        return result;
    }

private:
    bool Kept(const Json& type) const {
        if (!type.is_string()) return true;  // the builder names the fault
        const std::string& name = type.get_ref<const std::string&>();
        return name == MeshRenderer::ComponentName ||
               std::find(look_.lookComponents.begin(), look_.lookComponents.end(), name) != look_.lookComponents.end();
    }

    // A listed field holding {"ref": "ice"} hides the object with id "ice"; a field of another
    // shape is passed over.
    void CollectHidden(const Json& fields) {
        if (!fields.is_object()) return;
        for (const std::string& name : look_.hiddenReferenceFields) {
            auto it = fields.find(name);
            if (it != fields.end() && it->is_object() && it->contains("ref") && (*it)["ref"].is_string()) {
                hidden_.insert((*it)["ref"].get<std::string>());
            }
        }
    }

    void AddComponents(const Json& entry, Json& result) {
        if (!entry.contains("components") || !entry["components"].is_array()) return;
        for (const Json& component : entry["components"]) {
            // The object test comes first because value() throws on anything else. A component
            // without a type reads as null, which Kept lets through.
            const bool keep = !component.is_object() || Kept(component.value("type", Json()));
            if (keep) {
                result["components"].push_back(component);
            } else if (component.contains("fields")) {
                CollectHidden(component["fields"]);
            }
        }
    }

    Json CopyPlain(const Json& entry) {
        Json result = Json::object();
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() != "components" && it.key() != "children") result[it.key()] = it.value();
        }
        // Created even when it stays empty, so CopyNested has an array to walk.
        result["components"] = Json::array();
        AddComponents(entry, result);
        return result;
    }

    // An object made from another template: that template's look, with this entry's
    // properties, overrides, components and children on top, as the builder does.
    Json CopyNested(const Json& entry, int depth) {
        if (!entry["template"].is_string()) throw DataError("\"template\" must be the path of a template");
        // The root starts at depth 0, so a chain of eight references loads and the ninth, met at
        // depth 8, throws.
        if (depth >= kMaxNesting) {
            throw DataError(fmt::format("templates nest more than {} deep at \"{}\"", kMaxNesting,
                                        entry["template"].get<std::string>()));
        }
        const auto asset = Assets::LoadTemplate(entry["template"].get<std::string>());
        Json result = Copy(asset->root, depth + 1);
        // Only keys present in the entry replace the template's. The "template" key is not carried
        // over, so the builder gets an already expanded object.
        for (const char* key : {"id", "name", "tag", "layer", "active", "position", "rotation", "scale"}) {
            if (entry.contains(key)) result[key] = entry[key];
        }
        if (entry.contains("overrides") && entry["overrides"].is_object()) {
            for (auto it = entry["overrides"].begin(); it != entry["overrides"].end(); ++it) {
                // Overrides of a dropped component can still set a reference to an object that
                // must be hidden.
                if (!Kept(Json(it.key()))) {
                    CollectHidden(it.value());
                    continue;
                }
                for (Json& component : result["components"]) {
                    if (component.value("type", Json()) != it.key() || !it.value().is_object()) continue;
                    if (!component.contains("fields")) component["fields"] = Json::object();
                    // The update is shallow: overriding only "color" keeps "primitive", but a
                    // field that is itself an object is replaced whole. Each component of the type
                    // gets it, except the entry's own, which are added afterwards.
                    if (component["fields"].is_object()) component["fields"].update(it.value());
                }
            }
        }
        AddComponents(entry, result);
        return result;
    }

    const ModelLook& look_;
    std::set<std::string> hidden_;
};

}  // namespace

Json TemplateModel::LookOnlyCopy(const Json& root, const ModelLook& look) {
    LookCopier copier(look);
    const Json copy = copier.Copy(root, 0);
    return copier.WithoutHidden(copy);
}

std::vector<MeshInstance> TemplateModel::Meshes(const Template& source, const ModelLook& look) {
    const Template copy{source.path, LookOnlyCopy(source.root, look)};
    World scratch;
    // glm's quaternion takes w first, so this is no rotation and the matrices read below are
    // relative to the origin.
    SceneBuilder(scratch).Instantiate(copy, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    std::vector<MeshInstance> meshes;
    // The scratch world ends with this function, so kind, matrix and colour are copied out rather
    // than pointed to.
    for (MeshRenderer* mesh : scratch.FindObjectsOfType<MeshRenderer>()) {
        if (mesh->Enabled())
            meshes.push_back({mesh->primitive, mesh->GetTransform().LocalToWorldMatrix(), mesh->color});
    }
    return meshes;
}

}  // namespace Engine
