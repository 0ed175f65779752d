#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of cellSize, filled from the top left along startAxis (rows first when
// Horizontal). Flexible fits as many columns (or rows) as the width (height) holds; the
// block of cells is aligned by childAlignment.
class GridLayoutGroup : public LayoutGroup {
    SIEGEDROP_COMPONENT("Engine.UI.GridLayoutGroup")
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the children take now.
    glm::ivec2 GridSize(std::size_t childCount, const UiRect& area) const;

    void VisitFields(FieldVisitor& v) override {
        VisitLayoutFields(v);
        v("cellSize", cellSize, Between(0, MaxSize));
        v("spacing", spacing, Between(-MaxSize, MaxSize));
        v("startAxis", startAxis);
        v("constraint", constraint);
        v("constraintCount", constraintCount, Between(0, 1000));
    }

protected:
    void Arrange(const std::vector<RectTransform*>& children, const UiRect& area) override;
};

}  // namespace Engine

SIEGEDROP_ENUM_NAMES(Engine::GridAxis, "Horizontal", "Vertical");
SIEGEDROP_ENUM_NAMES(Engine::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount");
