#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/World.h"

namespace Utils::Extensions {

// Random picks and iteration over arrays and lists. Draws use the running world's random
// source, so a seeded run repeats them.
class CollectionExtensions {
public:
    template <class Collection, class Callback>
    static void ForEach(Collection& items, Callback&& callback) {
        for (auto& item : items) callback(item);
    }

    // The collection must not be empty.
    template <class Collection>
    static auto& GetRandom(Collection& items) {
        const int count = static_cast<int>(std::size(items));
        if (count == 0) throw std::logic_error("GetRandom needs a non-empty collection");
        return items[static_cast<std::size_t>(RandomIndex(count))];
    }

    // Draws again and again until the element is not `ignored`; the collection must hold at
    // least one element other than `ignored`.
    template <class Collection, class Element>
    static auto& GetRandomExcept(Collection& items, const Element& ignored) {
        bool anyOther = false;
        for (const auto& item : items) anyOther = anyOther || !(item == ignored);
        if (!anyOther) throw std::logic_error("GetRandomExcept needs an element other than the ignored one");
        const int count = static_cast<int>(std::size(items));
        while (true) {
            auto& item = items[static_cast<std::size_t>(RandomIndex(count))];
            if (!(item == ignored)) return item;
        }
    }

    // Removes a uniformly drawn element and returns it; the list must not be empty.
    template <class T>
    static T RemoveAndGetRandom(std::vector<T>& items) {
        if (items.empty()) throw std::logic_error("RemoveAndGetRandom needs a non-empty list");
        const auto index = static_cast<std::size_t>(RandomIndex(static_cast<int>(items.size())));
        T item = std::move(items[index]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

private:
    static int RandomIndex(int count) { return Engine::World::Current().GetRandom().Range(0, count); }
};

}  // namespace Utils::Extensions
