#pragma once

#include <glm/glm.hpp>

namespace Engine {

// How the navigation mesh is voxelised and for which walker. The mesh keeps agents of
// `agentRadius` clear of buildings and ledges.
struct NavMeshBuildSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;
    int tileSizeCells = 64;
    int regionMinSizeCells = 8;
    int regionMergeSizeCells = 20;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistanceCells = 6.0f;
    float detailSampleMaxErrorCells = 1.0f;
    // How far from a requested point the mesh is searched for paths and destinations.
    glm::vec3 pathQueryHalfExtents{2.0f, 4.0f, 2.0f};
};

}  // namespace Engine
