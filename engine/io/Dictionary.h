#pragma once

#include "engine/io/Value.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Nrbf {

// A Dictionary<string, object>, keeping the order in which keys were first added (the order
// the standard dictionary enumerates in when nothing is removed).
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;

    // Adds the key at the end, or replaces its value in place.
    Dictionary& set(std::string key, Value value);
    const Value* find(std::string_view key) const;
    // Throws NrbfError when the key is missing.
    const Value& at(std::string_view key) const;

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    friend bool operator==(const Dictionary&, const Dictionary&) = default;

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace Engine::Nrbf
