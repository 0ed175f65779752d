/*
 * Keeps entries sorted by key so that lookups can use binary search, while erasing just nulls the
 * entry and counts a gap. Compaction waits until no walk is running, because it would shift
 * entries under the cursor.
 */
#include "engine/scene/OrderedComponents.h"

#include <algorithm>

namespace Engine {

std::vector<OrderedComponents::Entry>::iterator OrderedComponents::Find(Key key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& e, const Key& k) { return e.key < k; });
}

void OrderedComponents::Insert(Component& component, Key key) {
    // Usually the newest component: it goes at the end.
    if (entries_.empty() || entries_.back().key < key) {
        entries_.push_back({key, &component});
        return;
    }
    auto it = Find(key);
    if (it != entries_.end() && it->key == key) {
        // A gap with this key is filled again and no longer counts.
        if (!it->component) --gaps_;
        it->component = &component;
        return;
    }
    const auto index = static_cast<std::size_t>(it - entries_.begin());
    entries_.insert(it, {key, &component});
    // With the cursor at 2, inserting at 1 moves the visited entry to 3.
    if (walking_ && index <= cursor_) ++cursor_;  // the walk stays on the component it visits
}

void OrderedComponents::Erase(Key key) {
    auto it = Find(key);
    if (it == entries_.end() || it->key != key || !it->component) return;
    it->component = nullptr;
    ++gaps_;
    CompactIfSparse();
}

void OrderedComponents::CompactIfSparse() {
    // Four entries keep two gaps but are compacted at three.
    if (walking_ || gaps_ * 2 <= entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    gaps_ = 0;
}

}  // namespace Engine
