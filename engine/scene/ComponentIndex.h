#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/OrderedComponents.h"

namespace Engine {

class Component;
class SceneObject;

// The components of a world by the types they are looked up as, each list in the order of
// the world's objects and then of the components on each object. The first look-up of a type
// gathers its components from all objects once; from then on every added and destroyed
// component keeps the list current, so a look-up costs the components of that type only.
class ComponentIndex {
public:
    void Add(Component& component);
    void Remove(Component& component);

    // Every component that is a T, including those on inactive objects and those waiting for
    // destruction; `objects` is the world's (with empty slots), for the first gathering.
    template <class T>
    const OrderedComponents& Of(const std::vector<std::unique_ptr<SceneObject>>& objects);

private:
    struct TypeList {
        bool (*matches)(const Component&);
        OrderedComponents components;
    };
    // The lists a class belongs to, among the first `checked` of tracked_.
    struct ClassLists {
        std::size_t checked = 0;
        std::vector<TypeList*> lists;
    };

    static OrderedComponents::Key KeyOf(const Component& component);
    ClassLists& ListsOf(const Component& component);
    TypeList& Track(std::size_t queryId, bool (*matches)(const Component&),
                    const std::vector<std::unique_ptr<SceneObject>>& objects);

    std::vector<std::unique_ptr<TypeList>> byQuery_;
    std::vector<TypeList*> tracked_;
    std::vector<ClassLists> byClass_;
};

template <class T>
const OrderedComponents& ComponentIndex::Of(const std::vector<std::unique_ptr<SceneObject>>& objects) {
    const auto queryId = static_cast<std::size_t>(ComponentClass::QueryIdOf<T>());
    if (queryId < byQuery_.size() && byQuery_[queryId]) return byQuery_[queryId]->components;
    return Track(
               queryId, [](const Component& c) { return c.Class().Is<T>(c); }, objects)
        .components;
}

}  // namespace Engine
