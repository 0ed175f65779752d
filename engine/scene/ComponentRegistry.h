#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {

// Every component type that data files may name, under its full name
// ("Core.Damageables.Units.RocketMan").
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void Register(std::string name, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);

private:
    static std::map<std::string, Factory, std::less<>>& Table();
};

template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name) {
        ComponentClass::Declare<T>();  // so components made by name know their hooks
        ComponentRegistry::Register(name, [] { return std::make_unique<T>(); });
    }
};

}  // namespace Engine

// In a class: declares its registered name and its fields' visitor.
#define SIEGEDROP_COMPONENT(FullName)                           \
public:                                                         \
    static constexpr std::string_view ComponentName = FullName; \
    std::string_view TypeName() const override {                \
        return ComponentName;                                   \
    }                                                           \
                                                                \
private:

// In the class's .cpp: makes the type creatable from data files.
#define SIEGEDROP_CONCAT_INNER(a, b) a##b
#define SIEGEDROP_CONCAT(a, b) SIEGEDROP_CONCAT_INNER(a, b)
#define SIEGEDROP_REGISTER_COMPONENT(Type)                                                                  \
    static const ::Engine::ComponentRegistration<Type> SIEGEDROP_CONCAT(siegedropRegistration_, __LINE__) { \
        Type::ComponentName.data()                                                                          \
    }
