#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class RectTransform;

// Places the active children of its object (those with a RectTransform, in sibling order)
// inside its rect less the padding. It lays them out again after every frame's updates,
// and at once when ForceRebuild is called (after adding or moving a child, so that the
// positions can be read in the same frame). Children are anchored at the top left.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void ForceRebuild();

protected:
    // area: the group's rect less the padding, relative to the rect's top-left corner.
    virtual void Arrange(const std::vector<RectTransform*>& children, const UiRect& area) = 0;
    // Puts a child's rect at `topLeft` (relative to the group's top-left corner) with `size`.
    static void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
    void VisitLayoutFields(FieldVisitor& v) {
        v("padding", padding);
        v("childAlignment", childAlignment);
    }

    void OnEnabled() override { ForceRebuild(); }
    void OnLateUpdate() override { ForceRebuild(); }
};

}  // namespace Engine
