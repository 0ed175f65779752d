// The queries of PhysicsWorld: ray and sphere casts, sphere overlaps and bounds.
#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>
#include <stdexcept>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ContactQueryCallback.h"
#include "engine/physics/LooseBoundsWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayQueryCallback.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/SweepQueryCallback.h"

namespace Engine {

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The unit direction and the length of a cast, or nothing when it cannot go anywhere.
std::optional<glm::vec3> CastDirection(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    // An infinite maxDistance passes, as callers use it for "no limit" and cut it to
    // MaxQueryDistance afterwards. Bad input yields an empty result, not an exception.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return std::nullopt;
    const float length = glm::length(direction);
    // A direction this short can't be normalised reliably, so it counts as zero.
    if (length < 1e-8f) return std::nullopt;
    return direction / length;
}

// The filter holds copies of both values. It tests inWorld, so disabled colliders are never found,
// and a collider has to have its layer's bit set in the mask.
ColliderFilter QueryFilter(LayerMask mask, bool hitTriggers) {
    return [mask, hitTriggers](const ColliderRecord& record) {
        return record.inWorld && (mask & record.LayerBit()) != 0 && (hitTriggers || !record.desc.isTrigger);
    };
}

// The colliders touching a sphere at `centre`.
std::vector<ContactQueryCallback::Contact> SphereContacts(btDiscreteDynamicsWorld& world, glm::vec3 centre,
                                                          float radius, ColliderFilter filter) {
    // The probe is a loose object that is never added to the world, so it can live on the stack
    // and no other query sees it. Its contacts are found through the broadphase, so callers have
    // to flush stale bounds first.
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    ContactQueryCallback contacts(&probe, std::move(filter));
    world.contactTest(&probe, contacts);
    return contacts.Contacts();
}

}  // namespace

bool PhysicsWorld::SeesTriggers(TriggerInteraction triggers) const {
    switch (triggers) {
    case TriggerInteraction::Ignore: return false;
    case TriggerInteraction::Collide: return true;
    case TriggerInteraction::UseGlobal: break;
    }
    return queriesHitTriggers_;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask, TriggerInteraction triggers) const {
    const auto unit = CastDirection(origin, direction, maxDistance);
    // A ray of length 0 finds nothing, unlike a sphere cast, which can still report what it
    // touches at the start.
    if (!unit || maxDistance == 0.0f) return std::nullopt;
    FlushStaleBounds();
    // The cut also keeps the end point finite, since an infinite length would give infinite or NaN
    // coordinates.
    const float distance = std::min(maxDistance, MaxQueryDistance);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + *unit * distance);
    RayQueryCallback callback(from, to, QueryFilter(mask, SeesTriggers(triggers)));
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;

    const auto* record = ColliderRecord::Of(callback.m_collisionObject);
    RaycastHit hit;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // Bullet reports how far along the ray the hit lies, from 0 to 1, so a fraction of 0.2 on a
    // ray of 50 is a distance of 10.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.collider = record->id;
    hit.owner = record->desc.owner;
    return hit;
}

// Merges two searches, one for what the sphere touches at the origin and one for what it meets on
// its way, into one hit per collider. A bad radius throws, while a direction that leads nowhere or
// an empty span returns 0.
int PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                             std::span<RaycastHit> hits, LayerMask mask, TriggerInteraction triggers) const {
    if (!(std::isfinite(radius) && radius > 0.0f)) throw std::invalid_argument("sphere cast radius must be positive");
    const auto unit = CastDirection(origin, direction, maxDistance);
    if (!unit || hits.empty()) return 0;
    FlushStaleBounds();
    const float distance = std::min(maxDistance, MaxQueryDistance);
    const ColliderFilter filter = QueryFilter(mask, SeesTriggers(triggers));

    std::map<ColliderId, RaycastHit> nearest;
    // Keeps the nearest hit of each collider. The overlaps at the start go in first with distance
    // 0, and a later hit has to be strictly nearer to replace one, so the sweep can't override
    // them.
    auto keep = [&nearest](const RaycastHit& hit) {
        auto [it, added] = nearest.emplace(hit.collider, hit);
        if (!added && hit.distance < it->second.distance) it->second = hit;
    };

    // Bullet's sweep misses shapes the sphere already overlaps at the start.
    for (const auto& contact : SphereContacts(*world_, origin, radius, filter))
        keep(RaycastHit{ToGlm(contact.pointOnOther), -*unit, 0.0f, contact.record->id, contact.record->desc.owner});

    // With a distance of 0 there is no sweep, and the overlaps at the origin are the whole result.
    if (distance > 0.0f) {
        btSphereShape sphere(radius);
        const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
        const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + *unit * distance));
        SweepQueryCallback sweep(filter);
        world_->convexSweepTest(&sphere, from, to, sweep);
        for (const auto& h : sweep.Hits())
            keep(RaycastHit{ToGlm(h.point), glm::normalize(ToGlm(h.normal)), h.fraction * distance, h.record->id,
                            h.record->desc.owner});
    }

    std::vector<RaycastHit> sorted;
    sorted.reserve(nearest.size());
    for (const auto& [id, hit] : nearest) sorted.push_back(hit);
    // The map hands the hits over in id order and the stable sort keeps that order between equal
    // distances, so ties come out the same way each time.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // Cutting after the sort makes sure the nearest hits are the ones kept: five hits and room for
    // three give the first three.
    const std::size_t count = std::min(sorted.size(), hits.size());
    std::copy_n(sorted.begin(), count, hits.begin());
    return static_cast<int>(count);
}

std::vector<ColliderHit> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                                     TriggerInteraction triggers) const {
    // Unlike the casts, this throws for a centre that isn't finite.
    if (!Finite(centre) || !(std::isfinite(radius) && radius >= 0.0f))
        throw std::invalid_argument("overlap sphere needs a finite centre and a radius of at least 0");
    FlushStaleBounds();
    std::vector<ColliderHit> found;
    // Bullet needs some volume; a radius of 0 asks what contains the point.
    const float probeRadius = std::max(radius, 1e-5f);
    for (const auto& contact : SphereContacts(*world_, centre, probeRadius, QueryFilter(mask, SeesTriggers(triggers))))
        found.push_back(ColliderHit{contact.record->id, contact.record->desc.owner});
    // Contacts come in whatever order Bullet finds them; sorting by id gives callers a stable one.
    std::sort(found.begin(), found.end(),
              [](const ColliderHit& a, const ColliderHit& b) { return a.collider < b.collider; });
    return found;
}

// Worked out from the shape and the current pose, not read from Bullet's broadphase. So it needs
// no flush and also answers for a disabled collider.
Bounds PhysicsWorld::GetBounds(ColliderId id) const {
    const ColliderRecord& record = Record(id);
    return ShapeBuilder::WorldBounds(record.desc.shape, GetPose(id), record.scale);
}

glm::vec3 PhysicsWorld::ClosestPointOnBounds(ColliderId id, glm::vec3 point) const {
    const Bounds bounds = GetBounds(id);
    // Each axis is clamped on its own: with bounds from 0 to 2 on all axes, the point (3, 1, -1)
    // gives (2, 1, 0).
    return glm::clamp(point, bounds.min, bounds.max);
}

}  // namespace Engine
