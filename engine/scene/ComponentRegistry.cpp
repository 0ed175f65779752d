/*
 * Keeps one table from type name to factory, filled by registration and read when components are
 * made by name.
 */
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& ComponentRegistry::Table() {
    // Built on first use, so static registrations in other source files can run in any order.
    static std::map<std::string, Factory, std::less<>> table;
    return table;
}

void ComponentRegistry::Register(std::string name, Factory factory) {
    // A repeated name replaces the earlier factory.
    Table()[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Table().contains(name);
}

}  // namespace Engine
