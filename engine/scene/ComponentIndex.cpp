/*
 * Keeps an ordered list per looked-up type and, per class, the lists its components belong to. Add
 * and Remove go through the class's lists, which catch up with newly tracked types when next used.
 */
#include "engine/scene/ComponentIndex.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

OrderedComponents::Key ComponentIndex::KeyOf(const Component& component) {
    return {component.Object().CreationOrder(), component.CreationOrder()};
}

ComponentIndex::ClassLists& ComponentIndex::ListsOf(const Component& component) {
    const auto classId = static_cast<std::size_t>(component.Class().Id());
    if (byClass_.size() <= classId) byClass_.resize(classId + 1);
    ClassLists& lists = byClass_[classId];
    // Types first looked up since a component of this class was last seen.
    for (; lists.checked < tracked_.size(); ++lists.checked) {
        // With checked at 2 and three tracked types, only the third is tested.
        TypeList* list = tracked_[lists.checked];
        if (list->matches(component)) lists.lists.push_back(list);
    }
    return lists;
}

void ComponentIndex::Add(Component& component) {
    const auto key = KeyOf(component);
    for (TypeList* list : ListsOf(component).lists) list->components.Insert(component, key);
}

void ComponentIndex::Remove(Component& component) {
    // Erasing goes by key, so the component must still be on its object, with the same order
    // numbers as when added.
    const auto key = KeyOf(component);
    for (TypeList* list : ListsOf(component).lists) list->components.Erase(key);
}

ComponentIndex::TypeList& ComponentIndex::Track(std::size_t queryId, bool (*matches)(const Component&),
                                                const std::vector<std::unique_ptr<SceneObject>>& objects) {
    if (byQuery_.size() <= queryId) byQuery_.resize(queryId + 1);
    // Allocated separately so the pointers in tracked_ and the class lists survive growth of
    // byQuery_.
    byQuery_[queryId] = std::make_unique<TypeList>();
    TypeList& list = *byQuery_[queryId];
    list.matches = matches;
    for (const auto& object : objects) {
        if (!object) continue;  // removed this frame
        for (const auto& c : object->Components()) {
            if (matches(*c)) list.components.Insert(*c, KeyOf(*c));
        }
    }
    tracked_.push_back(&list);
    return list;
}

}  // namespace Engine
