/*
 * Keeps a row of layer bits for each layer and writes every pair into both rows, so either order
 * of asking gives the same answer.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include "engine/scene/Layers.h"

namespace Engine {

LayerCollisionMatrix::LayerCollisionMatrix() {
    rows_.fill(AllLayers);
}

void LayerCollisionMatrix::SetCollides(int a, int b, bool collides) {
    // Both masks are made before a row changes, so a bad layer throws with the matrix untouched.
    const LayerMask bitA = Layers::MaskOf(a);
    const LayerMask bitB = Layers::MaskOf(b);
    if (collides) {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    } else {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    }
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
    return (Row(a) & Layers::MaskOf(b)) != 0;
}

LayerMask LayerCollisionMatrix::Row(int layer) const {
    Layers::MaskOf(layer);  // range check
    return rows_[layer];
}

}  // namespace Engine
