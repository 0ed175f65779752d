/*
 * Keeps one record per concrete class for the whole program, created on declaration or on first
 * sight of a component.
 */
#include "engine/scene/ComponentClass.h"

#include <memory>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace Engine {

namespace {
std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>>& Table() {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> table;
    return table;
}
}  // namespace

const ComponentClass& ComponentClass::Register(std::type_index type, bool hasUpdate, bool hasLateUpdate) {
    // The table owns records through pointers, so returned references survive rehashing.
    auto& slot = Table()[type];
    if (!slot) {
        // The lookup above has already inserted the empty slot, hence the - 1: the first class
        // gets id 0.
        slot.reset(new ComponentClass(static_cast<int>(Table().size()) - 1, hasUpdate, hasLateUpdate));
    } else {
        // Declared after a component of the class was made by name: the hooks are known now.
        slot->hasUpdate_ = hasUpdate;
        slot->hasLateUpdate_ = hasLateUpdate;
    }
    return *slot;
}

const ComponentClass& ComponentClass::Of(const Component& component) {
    const std::type_index type = typeid(component);
    auto it = Table().find(type);
    if (it != Table().end()) return *it->second;
    return Register(type, true, true);
}

int ComponentClass::NextQueryId() {
    static int next = 0;
    return next++;
}

void ComponentClass::Remember(int queryId, bool answer) const {
    const auto index = static_cast<std::size_t>(queryId);
    // Query ids are shared by all classes, so gaps occur: a first answer for id 5 grows the array
    // to 6 and leaves 0 to 4 Unknown.
    if (answers_.size() <= index) answers_.resize(index + 1, Answer::Unknown);
    answers_[index] = answer ? Answer::Yes : Answer::No;
}

}  // namespace Engine
