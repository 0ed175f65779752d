#pragma once

#include "engine/render/ParticleEmitterSettings.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <vector>

namespace Engine {

// One live particle as it is drawn this frame.
struct ParticleBillboard {
    glm::vec3 position;
    float size;
    glm::vec4 color;
};

// A CPU particle simulation. Particles live in world space: moving the emitter leaves
// already emitted particles where they are.
class ParticleSystem {
public:
    explicit ParticleSystem(ParticleEmitterSettings settings = {}, std::uint32_t seed = 1);

    const ParticleEmitterSettings& Settings() const { return settings_; }
    void SetSettings(const ParticleEmitterSettings& settings);
    void SetTransform(const glm::vec3& position, const glm::quat& rotation);

    // Starts a fresh cycle (bursts at time 0 fire on the next Simulate).
    void Play();
    // Ends emission; particles already out live out their lifetime unless cleared.
    void Stop(bool clearParticles = false);
    void Clear() { particles_.clear(); }
    // True from Play until Stop, or until a non-looping system has finished its duration
    // and its last particle has died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && !finishedEmitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float Time() const { return time_; }
    std::size_t ParticleCount() const { return particles_.size(); }

    void Simulate(float deltaTime);
    void AppendBillboards(std::vector<ParticleBillboard>& out) const;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        glm::vec4 color;
    };

    void Emit(int count);
    void EmitOver(float from, float to);
    float Random01();
    float RandomIn(const FloatRange& range) { return range.min + (range.max - range.min) * Random01(); }
    glm::vec3 RandomDirection();

    ParticleEmitterSettings settings_;
    std::minstd_rand random_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1, 0, 0, 0};
    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;
    bool playing_ = false;
    bool finishedEmitting_ = false;
};

}  // namespace Engine
