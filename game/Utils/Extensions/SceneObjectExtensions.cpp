/*
 * Clears an object's children by passing its transform to TransformExtensions, which does the
 * destroying.
 */
#include "game/Utils/Extensions/SceneObjectExtensions.h"

#include "game/Utils/Extensions/TransformExtensions.h"

namespace Utils::Extensions {

void SceneObjectExtensions::DestroyChildren(Engine::SceneObject& object) {
    TransformExtensions::DestroyChildren(object.GetTransform());
}

}  // namespace Utils::Extensions
