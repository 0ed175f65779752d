#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace Engine {

class World;
class SceneObject;
class Transform;

// Builds scene objects from the JSON of a template or a level scene:
//   { "id": "gun", "name": "Tank", "tag": "...", "layer": "PlayerUnit", "active": true,
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//     "components": [ { "type": "Core.Damageables.Units.Tank", "fields": { ... } } ],
//     "children": [ ... ],
//     "template": "templates/units/Tank.json", "overrides": { "<type>": { ... } } }
// Every component's fields are set, and references inside the tree resolved, before any
// creation step runs. A bad file fails with one DataError naming file, object, component
// and field, and nothing of it stays in the scene.
class SceneBuilder {
public:
    // Far more than any real level needs (they nest a few levels deep and hold a few
    // hundred objects), small enough that a broken or hostile file cannot exhaust the machine.
    static constexpr int MaxNesting = 64;
    static constexpr std::size_t MaxObjects = 20000;

    using BeforeCreation = std::function<void(const std::vector<SceneObject*>& built)>;

    explicit SceneBuilder(World& world) : world_(world) {}

    // A copy of the template, placed at the given pose (the template's own when absent).
    SceneObject& Instantiate(const Template& asset, std::optional<glm::vec3> position = {},
                             std::optional<glm::quat> rotation = {}, Transform* parent = nullptr);
    // Every object of a level scene file ({"objects": [...]}); returns the root objects.
    // beforeCreation runs once the file has been read whole and before any creation step,
    // with every object built: a load checks the scene and replaces the old one there, so
    // the new scene's services meet no old copies. It may throw DataError to refuse the file.
    std::vector<SceneObject*> BuildScene(const Json& scene, const std::string& file,
                                         const BeforeCreation& beforeCreation = {});
    // Builds a copy of a template that a field names, without creating it, and removes it:
    // every fault of the template shows when the file naming it is read.
    void CheckTemplate(const Template& asset);

private:
    struct Pending;
    SceneObject& BuildObject(const Json& entry, Transform* parent, Pending& pending, const std::string& path,
                             int depth);
    SceneObject& BuildFromTemplate(const Json& entry, Transform* parent, Pending& pending, const std::string& path,
                                   int depth, ReadContext& ctx);
    void ApplyObjectProperties(SceneObject& object, const Json& entry, ReadContext& ctx);
    void AddComponents(SceneObject& object, const Json& entry, Pending& pending, ReadContext& ctx);
    void ApplyOverrides(SceneObject& object, const Json& overrides, Pending& pending, ReadContext& ctx);
    void Finish(Pending& pending, const BeforeCreation& beforeCreation = {});
    // Objects and what their components place stay on the battlefield, and each component
    // checks its fields as a whole.
    void CheckAfterRead(Pending& pending);

    World& world_;
};

// Copies a template into the running world.
SceneObject& Instantiate(const Template& asset, std::optional<glm::vec3> position = {},
                         std::optional<glm::quat> rotation = {}, Transform* parent = nullptr);

template <class T>
T* Instantiate(const TemplateRef<T>& ref, std::optional<glm::vec3> position = {},
               std::optional<glm::quat> rotation = {}, Transform* parent = nullptr) {
    if (!ref.asset) return nullptr;
    SceneObject& object = Instantiate(*ref.asset, position, rotation, parent);
    return object.template GetComponent<T>();
}

}  // namespace Engine
