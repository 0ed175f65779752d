#pragma once

namespace Engine {

// One walker's size and motion. Defaults: a person-sized soldier.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;         // metres per second
    float acceleration = 8.0f;  // metres per second squared
    float stoppingDistance = 0.0f;
};

}  // namespace Engine
