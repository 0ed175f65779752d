/*
 * Translates the crowd's settings into Detour's own structures. ApplyTo rewrites the crowd's
 * avoidance presets, and AgentParams builds one agent's parameters, whose obstacleAvoidanceType
 * selects a preset by its index.
 */
#include "engine/navigation/CrowdSettings.h"

#include <DetourCrowd.h>

namespace Engine {

void CrowdSettings::ApplyTo(dtCrowd& crowd) const {
    // Sampling patterns from coarse to fine: (divisions, rings, depth) per quality.
    struct Pattern {
        unsigned char divs, rings, depth;
    };
    constexpr Pattern patterns[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // The index is the numeric value of AvoidanceQuality, so the order of the patterns must follow
    // that enumeration: Medium is 1 and gets {5, 2, 2}.
    for (int i = 0; i < 4; ++i) {
        // Starts from the crowd's current preset so that the fields not set below keep their
        // values.
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(i);
        params.velBias = 0.5f;
        params.adaptiveDivs = patterns[i].divs;
        params.adaptiveRings = patterns[i].rings;
        params.adaptiveDepth = patterns[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

dtCrowdAgentParams CrowdSettings::AgentParams(const NavAgentParams& agent) const {
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    // Both ranges scale with the agent: by default a radius of 0.5 gives 0.5 * 8 = 4 and 0.5 * 30
    // = 15.
    params.collisionQueryRange = agent.radius * collisionQueryRangeRadii;
    params.pathOptimizationRange = agent.radius * pathOptimizationRangeRadii;
    params.separationWeight = separationWeight;
    params.obstacleAvoidanceType = static_cast<unsigned char>(avoidance);
    params.queryFilterType = 0;
    params.updateFlags = (anticipateTurns ? DT_CROWD_ANTICIPATE_TURNS : 0) |
                         (obstacleAvoidance ? DT_CROWD_OBSTACLE_AVOIDANCE : 0) |
                         (separation ? DT_CROWD_SEPARATION : 0) | (optimizeVisibility ? DT_CROWD_OPTIMIZE_VIS : 0) |
                         (optimizeTopology ? DT_CROWD_OPTIMIZE_TOPO : 0);
    return params;
}

}  // namespace Engine
