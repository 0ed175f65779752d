/*
 * Spawns, moves and ages the particles of one emitter, and turns them into billboards for drawing.
 * Each Simulate first advances the particles already out, then emits for the time that passed, so
 * new ones start at age zero. Nothing is emitted before Play. All chance comes from one seeded
 * generator, so the order of the random draws is part of the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine {

namespace {
constexpr float kGravity = 9.81f;
}

// Seed 0 gives the same sequence as seed 1.
ParticleSystem::ParticleSystem(ParticleEmitterSettings settings, std::uint32_t seed)
    : settings_(std::move(settings)), random_(seed == 0 ? 1 : seed) {}

// Particles already out keep the speed, size and colour they drew at birth, but the new gravity,
// drag and life curves apply to them at once.
void ParticleSystem::SetSettings(const ParticleEmitterSettings& settings) {
    settings_ = settings;
}

void ParticleSystem::SetTransform(const glm::vec3& position, const glm::quat& rotation) {
    position_ = position;
    rotation_ = rotation;
}

void ParticleSystem::Play() {
    playing_ = true;
    finishedEmitting_ = false;
    time_ = 0.0f;
    emissionDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clearParticles) {
    playing_ = false;
    finishedEmitting_ = true;
    if (clearParticles) Clear();
}

// Both ends are included: the generator's highest value gives exactly 1.
float ParticleSystem::Random01() {
    return float(random_() - std::minstd_rand::min()) / float(std::minstd_rand::max() - std::minstd_rand::min());
}

glm::vec3 ParticleSystem::RandomDirection() {
    const float phi = glm::two_pi<float>() * Random01();
    float cosTheta;
    if (settings_.shape == ParticleShape::Sphere) {
        cosTheta = 1.0f - 2.0f * Random01();
    } else {
        const float cosLimit = std::cos(glm::radians(std::clamp(settings_.coneAngle, 0.0f, 180.0f)));
        cosTheta = 1.0f - (1.0f - cosLimit) * Random01();
    }
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};  // around local +Z
}

void ParticleSystem::Emit(int count) {
    const std::size_t room = std::size_t(std::max(settings_.maxParticles, 0));
    for (int i = 0; i < count && particles_.size() < room; ++i) {
        const glm::vec3 direction = RandomDirection();
        glm::vec3 offset(0.0f);
        if (settings_.shapeRadius > 0.0f) {
            if (settings_.shape == ParticleShape::Sphere) {
                // The cube root fills the ball evenly: a draw of 0.125 lands at half the radius.
                // For the disc below the square root does the same, with 0.25 at half the radius.
                offset = direction * settings_.shapeRadius * std::cbrt(Random01());
            } else {
                const float angle = glm::two_pi<float>() * Random01();
                const float r = settings_.shapeRadius * std::sqrt(Random01());
                offset = {r * std::cos(angle), r * std::sin(angle), 0.0f};
            }
        }
        Particle p;
        p.position = position_ + rotation_ * offset;
        p.velocity = rotation_ * direction * RandomIn(settings_.startSpeed);
        p.age = 0.0f;
        p.lifetime = std::max(RandomIn(settings_.lifetime), 1e-3f);
        p.size = RandomIn(settings_.startSize);
        const auto& colors = settings_.startColors;
        // With 4 colours a draw of 0.6 gives 2.4, so index 2. A draw of exactly 1 would give 4 and
        // is held at 3.
        p.color = colors.empty() ? glm::vec4(1.0f)
                                 : colors[std::min(colors.size() - 1, std::size_t(Random01() * float(colors.size())))];
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitOver(float from, float to) {
    for (const ParticleBurst& burst : settings_.bursts) {
        // The start counts and the end does not, so a burst on the border of two steps fires once.
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
    // Carries fractions over. At 10 a second, a step of 0.25 s owes 2.5: 2 are emitted and 0.5
    // stays, so the next step emits 3. Particles refused for lack of room are not owed again.
    emissionDebt_ += settings_.emissionRate * (to - from);
    const int whole = int(emissionDebt_);
    emissionDebt_ -= float(whole);
    Emit(whole);
}

void ParticleSystem::Simulate(float deltaTime) {
    // Written this way round so that NaN is turned away too.
    if (!(deltaTime > 0.0f)) return;
    const glm::vec3 gravity(0.0f, -kGravity * settings_.gravity, 0.0f);
    // Held at zero so that strong drag over a long step stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * deltaTime);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that it gets its own update.
            // Particle order is therefore not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * deltaTime) * keep;
        p.position += p.velocity * deltaTime;
        ++i;
    }

    if (IsEmitting()) {
        const float duration = std::max(settings_.duration, 1e-3f);
        float remaining = deltaTime;
        // Splits the step where a cycle ends. With a duration of 1, a time of 0.9 and a step of
        // 0.3, it emits over 0.1, wraps if looping, then emits over 0.2. The cap bounds the work
        // when a long step meets a tiny duration; time beyond it emits nothing.
        for (int cycle = 0; remaining > 0.0f && !finishedEmitting_ && cycle < 1000; ++cycle) {
            const float step = std::min(remaining, duration - time_);
            EmitOver(time_, time_ + step);
            time_ += step;
            remaining -= step;
            if (time_ >= duration) {
                if (settings_.looping)
                    time_ = 0.0f;
                else
                    finishedEmitting_ = true;
            }
        }
    }
    if (playing_ && finishedEmitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AppendBillboards(std::vector<ParticleBillboard>& out) const {
    for (const Particle& p : particles_) {
        // Stays below 1, as Simulate removes a particle once its age reaches its lifetime.
        const float t = p.age / p.lifetime;
        out.push_back(
            {p.position, p.size * settings_.sizeOverLife.Evaluate(t), p.color * settings_.colorOverLife.Evaluate(t)});
    }
}

}  // namespace Engine
