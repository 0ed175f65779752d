#pragma once

#include "engine/navigation/NavAgentParams.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace Engine {

enum class AvoidanceQuality { Low = 0, Medium = 1, Good = 2, High = 3 };

// The crowd's steering set-up. The defaults are what the game uses: medium avoidance
// sampling, neighbours and walls looked at within 8 radii (4 m for a soldier). On the
// 100 x 100 m bench level they step 1000 walking agents in about 4.2 ms a frame; high
// quality costs about 6 ms, low about 3.7 ms (see CrowdBench).
struct CrowdSettings {
    int maxAgents = 1024;
    // The largest agent radius; also sizes the search that places agents on the mesh.
    float maxAgentRadius = 1.5f;
    AvoidanceQuality avoidance = AvoidanceQuality::Medium;
    // In agent radii: how far neighbours and walls are looked at, and how far ahead the
    // path is straightened.
    float collisionQueryRangeRadii = 8.0f;
    float pathOptimizationRangeRadii = 30.0f;
    float separationWeight = 2.0f;
    bool obstacleAvoidance = true;
    bool separation = true;
    bool anticipateTurns = true;
    bool optimizeVisibility = true;
    bool optimizeTopology = true;

    // Puts the avoidance presets into a crowd made with dtCrowd::init.
    void ApplyTo(dtCrowd& crowd) const;
    dtCrowdAgentParams AgentParams(const NavAgentParams& agent) const;
};

}  // namespace Engine
