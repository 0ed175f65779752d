#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderItems.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace Engine {

// What of a template makes up its look, for a picture of it.
struct ModelLook {
    // Component types kept beside the mesh renderers because they set the look when the
    // object is created (a unit's side colours).
    std::vector<std::string> lookComponents;
    // Fields of the components left out whose references name objects to leave out too (a
    // unit's ice cover, which only shows while it is frozen).
    std::vector<std::string> hiddenReferenceFields;
};

// The meshes a template shows when it stands at the origin, built from a copy that keeps
// only its look: objects, transforms and mesh renderers, plus the look components. The copy
// is made in a throw-away world, so no behaviour of the template runs and the running world
// is left alone.
class TemplateModel {
public:
    // DataError when the template cannot be built.
    static std::vector<MeshInstance> Meshes(const Template& source, const ModelLook& look);

    // The look-only copy of a template's tree; nested templates are copied into it.
    static Json LookOnlyCopy(const Json& root, const ModelLook& look);
};

}  // namespace Engine
