#pragma once

#include <memory>

namespace Engine {

// Shared by an object and every reference to it; cleared when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// A weak reference to a scene object or component. It "exists" while it is set and its
// target has not been destroyed; after the destruction it reads as empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : target_(other.Raw()), lifetime_(other.LifetimeHandle()) {}

    void Reset(T* target = nullptr) {
        target_ = target;
        lifetime_ = target ? target->LifetimeHandle() : nullptr;
    }

    T* Get() const { return Exists() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Exists(); }
    bool Exists() const { return lifetime_ && lifetime_->alive; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

    // For conversions and containers; prefer Get().
    T* Raw() const { return target_; }
    const std::shared_ptr<Lifetime>& LifetimeHandle() const { return lifetime_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_;
};

}  // namespace Engine
