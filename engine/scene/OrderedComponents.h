#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

// A list of components kept in a fixed order by a key the owner gives, cheap to walk.
// Removing leaves a gap that is closed later, so removing during a walk is safe; a component
// added during a walk is visited by it when it sorts after the one being visited.
class OrderedComponents {
public:
    struct Key {
        std::uint64_t major = 0;
        std::uint64_t minor = 0;
        auto operator<=>(const Key&) const = default;
    };

    void Insert(Component& component, Key key);
    void Erase(Key key);
    std::size_t Size() const { return entries_.size() - gaps_; }

    // Visits every component in order; `visit` may add and remove components of this list.
    template <class F>
    void Walk(F&& visit);
    // Visits every component in order; `visit` must not change this list.
    template <class F>
    void ForEach(F&& visit) const {
        for (const Entry& e : entries_) {
            if (e.component) visit(*e.component);
        }
    }
    // The first component in order that `accept` takes, or null.
    template <class F>
    Component* FindFirst(F&& accept) const {
        for (const Entry& e : entries_) {
            if (e.component && accept(*e.component)) return e.component;
        }
        return nullptr;
    }

private:
    struct Entry {
        Key key;
        Component* component;
    };
    std::vector<Entry>::iterator Find(Key key);
    void CompactIfSparse();

    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
    std::size_t cursor_ = 0;
    bool walking_ = false;
};

template <class F>
void OrderedComponents::Walk(F&& visit) {
    struct Guard {
        OrderedComponents& list;
        ~Guard() {
            list.walking_ = false;
            list.CompactIfSparse();
        }
    } guard{*this};
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
        if (Component* c = entries_[cursor_].component) visit(*c);
    }
}

}  // namespace Engine
