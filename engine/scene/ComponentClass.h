#pragma once

#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

class Component;

// What the engine knows about one concrete component class: whether it overrides the
// per-frame hooks, so the frame walks only the components that have them, and for every
// type it was asked about whether it is one, so a look-up by type is an array read rather
// than a dynamic_cast. Classes are made and asked on the main thread only.
class ComponentClass {
public:
    // The class of T, with its hooks read off T's declarations.
    template <class T>
    static const ComponentClass& Declare();
    // The class of a component made elsewhere (by name, from a data file). A class that was
    // never declared counts as having every hook, so it is updated as before.
    static const ComponentClass& Of(const Component& component);

    int Id() const { return id_; }
    bool HasUpdate() const { return hasUpdate_; }
    bool HasLateUpdate() const { return hasLateUpdate_; }

    // Whether a component of this class is a T (a base class or an interface of it).
    template <class T>
    bool Is(const Component& component) const;

    // A small number for each type that components are looked up as, from 0.
    template <class T>
    static int QueryIdOf() {
        static const int id = NextQueryId();
        return id;
    }

private:
    ComponentClass(int id, bool hasUpdate, bool hasLateUpdate)
        : id_(id), hasUpdate_(hasUpdate), hasLateUpdate_(hasLateUpdate) {}
    static const ComponentClass& Register(std::type_index type, bool hasUpdate, bool hasLateUpdate);
    static int NextQueryId();
    void Remember(int queryId, bool answer) const;

    enum class Answer : std::uint8_t { Unknown, Yes, No };

    int id_;
    bool hasUpdate_;
    bool hasLateUpdate_;
    mutable std::vector<Answer> answers_;  // by query id
};

namespace ComponentHooks {
// A class derived from T, so that T's protected hooks can be named: a hook counts as
// overridden unless the one T inherits is Component's own (an inaccessible one counts too).
template <class T>
struct Probe : T {
    static constexpr bool Updates() {
        if constexpr (requires { &Probe::OnUpdate; }) {
            return !std::is_same_v<decltype(&Probe::OnUpdate), void (Component::*)()>;
        } else {
            return true;
        }
    }
    static constexpr bool LateUpdates() {
        if constexpr (requires { &Probe::OnLateUpdate; }) {
            return !std::is_same_v<decltype(&Probe::OnLateUpdate), void (Component::*)()>;
        } else {
            return true;
        }
    }
};
}  // namespace ComponentHooks

template <class T>
const ComponentClass& ComponentClass::Declare() {
    static const ComponentClass& declared = []() -> const ComponentClass& {
        if constexpr (std::is_final_v<T>) {
            return Register(typeid(T), true, true);
        } else {
            return Register(typeid(T), ComponentHooks::Probe<T>::Updates(), ComponentHooks::Probe<T>::LateUpdates());
        }
    }();
    return declared;
}

template <class T>
bool ComponentClass::Is(const Component& component) const {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;  // Component itself
    } else {
        const auto queryId = static_cast<std::size_t>(QueryIdOf<T>());
        if (queryId < answers_.size() && answers_[queryId] != Answer::Unknown) return answers_[queryId] == Answer::Yes;
        // The answer depends only on the concrete class, so one cast answers for all of its kind.
        const bool is = dynamic_cast<const T*>(&component) != nullptr;
        Remember(static_cast<int>(queryId), is);
        return is;
    }
}

// A component known to be a T, as a T.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (requires { static_cast<T*>(component); }) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);  // an interface beside Component
    }
}

}  // namespace Engine
