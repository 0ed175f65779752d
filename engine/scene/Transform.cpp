/*
 * Computes world poses on demand from local position, rotation and scale by walking up the parent
 * links; no world value is stored. The world setters go the other way, turning a world value into
 * a local one through the parent's inverse. A change of pose or parent takes a new number through
 * Touch, and ChangeStamp combines these numbers along the chain. SetParent keeps parent_ and the
 * parent's children_ in step, which the sibling methods and Find rely on.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/scene/SceneObject.h"

namespace Engine {

glm::quat EulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    // Inverse of EulerDegrees (Y * X * Z): read the angles off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For the Y * X * Z product this element is -sin(x). Rounding can push it just past 1, where
    // asin would give NaN, hence the clamp.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, Y and Z turn about the same axis and
        // only their combination can be read. Z becomes 0 and Y takes it all: x 90, y 50, z 20
        // comes back as 90, 30, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign of its input, so -30 needs the added 360 to come out as 330.
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // A direction of no length has no heading, so the result is the identity rotation.
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, f);
    // An up parallel to forward leaves no right axis; world Y replaces it, or world X when forward
    // itself is nearly vertical.
    if (glm::dot(right, right) < 1e-12f) {
        right = glm::cross(glm::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    right = glm::normalize(right);
    const glm::vec3 u = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, u, f)));
}

const std::shared_ptr<Lifetime>& Transform::LifetimeHandle() const {
    return owner_.LifetimeHandle();
}

glm::vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

glm::quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    return parent_->Rotation() * localRotation_;
}

glm::vec3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    // Multiplies axis by axis and ignores rotation, so under a turned, unevenly scaled parent this
    // is only an approximation.
    return parent_->LossyScale() * localScale_;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    Touch();
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * worldRotation : worldRotation);
    Touch();
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    SetRotation(LookRotation(worldPoint - Position(), up));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order, the parent's part first. With position 10 and scale
    // 2 on an axis and no rotation, world 14 gives (14 - 10) / 2 = 2. No scale component may be 0,
    // as it is divided by.
    return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

// Leaves the local values alone, so the world pose may jump; SetParent saves the pose before
// calling this.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) return;  // a transform cannot become its own descendant
    }
    // Taken while the old parent is still linked, since these walk up through parent_.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        localScale_ = parent_ ? scale / parent_->LossyScale() : scale;
    }
    Touch();
    owner_.OnParentChanged();
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Taken out first, so index counts places among the others: moving A to 1 in A, B, C gives B,
    // A, C. The clamp below sends the huge index of SetAsLastSibling to the end.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

// Follows names separated by '/' from child to child, taking the first match at each level without
// going back to try a later sibling of the same name. An empty path gives this transform, a
// missing name null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->Object().Name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

std::uint64_t Transform::ChangeStamp() const {
    std::uint64_t stamp = changeStamp_;
    // The largest stamp on the chain wins, so a moved ancestor shows up here. Leaving a parent
    // with a higher stamp cannot lower the result, because that change itself took a newer number.
    for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->changeStamp_);
    return stamp;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace Engine
