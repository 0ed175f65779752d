/*
 * Stores entries in a vector in insertion order, with a hash index from key to position. Entries
 * are not removed or moved, so the positions stay right.
 */
#include "engine/io/Dictionary.h"

#include "engine/io/NrbfError.h"

#include <fmt/format.h>

namespace Engine::Nrbf {

Dictionary& Dictionary::set(std::string key, Value value) {
    auto [slot, added] = index_.try_emplace(key, entries_.size());
    if (added)
        entries_.emplace_back(std::move(key), std::move(value));
    else
        entries_[slot->second].second = std::move(value);
    return *this;
}

// The pointer is good until set adds a key, which may reallocate the entries.
const Value* Dictionary::find(std::string_view key) const {
    auto slot = index_.find(std::string(key));
    return slot == index_.end() ? nullptr : &entries_[slot->second].second;
}

const Value& Dictionary::at(std::string_view key) const {
    if (const Value* value = find(key)) return *value;
    throw NrbfError(fmt::format("the dictionary has no key '{}'", key));
}

}  // namespace Engine::Nrbf
