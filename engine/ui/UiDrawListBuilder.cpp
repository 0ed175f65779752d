/*
 * Walks the canvases in drawing order and lets each enabled graphic append its triangles. The list
 * is not cleared here, so a caller reusing one must clear it first.
 */
#include "engine/ui/UiDrawListBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

void UiDrawListBuilder::Build(World& world, UiDrawList& list) {
    for (Canvas* canvas : UiTraversal::CanvasesInDrawOrder(world)) {
        UiTraversal::Visit(*canvas, [&list](const UiNode& node) {
            for (Graphic* graphic : node.object->GetComponents<Graphic>()) {
                if (graphic->IsActiveAndEnabled())
                    graphic->Populate(list, node.placement.ScreenRect(), node.PixelsPerUnit());
            }
        });
    }
}

}  // namespace Engine
