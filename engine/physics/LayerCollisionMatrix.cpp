/*
 * Keeps one bit mask per layer and writes each pair into both rows, so a test from either side
 * agrees.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include "engine/physics/LayerTable.h"

namespace Engine {

LayerCollisionMatrix::LayerCollisionMatrix() { rows_.fill(AllLayers); }

void LayerCollisionMatrix::SetCollides(int a, int b, bool collides) {
    // Both masks are made first because MaskOf throws for a bad layer, before a row is indexed or
    // changed.
    const LayerMask bitA = LayerTable::MaskOf(a);
    const LayerMask bitB = LayerTable::MaskOf(b);
    if (collides) {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    } else {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    }
}

bool LayerCollisionMatrix::Collides(int a, int b) const { return (Row(a) & LayerTable::MaskOf(b)) != 0; }

LayerMask LayerCollisionMatrix::Row(int layer) const {
    LayerTable::MaskOf(layer); // range check
    return rows_[layer];
}

} // namespace Engine
