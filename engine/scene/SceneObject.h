#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine {

class World;

// An object in the scene: a name, a tag, a physics layer, an active flag, a transform with
// parent and children, and components.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& GetWorld() const { return world_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    static constexpr std::string_view DefaultTag = "Untagged";
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and under active parents; kept up to date, so reading it is free.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Survives the next scene loads (a root object; its children come along).
    bool SurvivesLoads() const;
    void MarkSurvivesLoads() { survivesLoads_ = true; }
    int SceneId() const { return sceneId_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }
    // Objects of a world are numbered in the order they were made.
    std::uint64_t CreationOrder() const { return order_; }

    template <ComponentType T, class... A>
    T& AddComponent(A&&... args) {
        ComponentClass::Declare<T>();
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adds without running the creation step yet: the builder of templates and scenes sets
    // the fields of every component first, then calls RunCreation on the whole tree.
    Component& AddComponentDeferred(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->pendingDestroy_ && c->Is<T>()) return ComponentAs<T>(c.get());
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (!c->pendingDestroy_ && c->Is<T>()) result.push_back(ComponentAs<T>(c.get()));
        }
        return result;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    const std::shared_ptr<Lifetime>& LifetimeHandle() const { return lifetime_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneBuilder;

    void Attach(std::unique_ptr<Component> component);
    // Moving under an inactive parent (or out of one) changes the object's activity; its
    // hooks are left to the normal activation path.
    void OnParentChanged() { RefreshActivity(); }
    // Brings the cached activity of this object and of everything under it up to date.
    void RefreshActivity();
    bool RefreshOwnActivity();  // true when it changed
    // Runs creation and enabling for this object and its children as far as they are active.
    void RunActivation();
    void RunDeactivation();
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);

    // The object's own flag. Every write, the scene builder's too, refreshes the cached
    // activity of the object and its children.
    class ActiveFlag {
    public:
        explicit ActiveFlag(SceneObject& owner) : owner_(owner) {}
        ActiveFlag& operator=(bool active) {
            if (active != value_) {
                value_ = active;
                owner_.RefreshActivity();
            }
            return *this;
        }
        operator bool() const { return value_; }

    private:
        SceneObject& owner_;
        bool value_ = true;
    };

    World& world_;
    std::uint64_t order_;
    std::string name_;
    std::string tag_{DefaultTag};
    int layer_ = 0;
    ActiveFlag activeSelf_{*this};
    bool activeInHierarchy_ = true;
    bool survivesLoads_ = false;
    bool pendingDestroy_ = false;
    bool deferCreation_ = false;
    int sceneId_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children()) {
        if (auto* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !ActiveInHierarchy()) return result;
    for (T* t : GetComponents<T>()) result.push_back(t);
    for (Transform* child : transform_.Children()) {
        for (T* t : child->Object().GetComponentsInChildren<T>(includeInactive)) result.push_back(t);
    }
    return result;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
        if (auto* c = t->Object().GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace Engine
