/*
 * Lays children out in a row in two passes: the first measures them, the second places them from
 * an aligned start.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(HorizontalLayoutGroup);

void HorizontalLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const UiRect& area) {
    // Also guards the unsigned size() - 1 below, which would wrap around for an empty list.
    if (children.empty()) return;
    std::vector<glm::vec2> sizes;
    float total = spacing * float(children.size() - 1);
    for (RectTransform* child : children) {
        glm::vec2 size = child->Size();
        if (childControlHeight) size.y = area.Height();
        sizes.push_back(size);
        total += size.x;
    }
    const glm::vec2 align = AnchorPoint(childAlignment);
    // A 200 wide row in a 300 wide area, aligned at 0.5, starts 50 in.
    float x = area.min.x + (area.Width() - total) * align.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float y = area.min.y + (area.Height() - sizes[i].y) * align.y;
        Place(*children[i], {x, y}, sizes[i]);
        x += sizes[i].x + spacing;
    }
}

}  // namespace Engine
