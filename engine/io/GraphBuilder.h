#pragma once

#include "engine/io/ClassCatalog.h"
#include "engine/io/ParsedStream.h"
#include "engine/io/ReadLimits.h"
#include "engine/io/Value.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace Engine::Nrbf {

// Builds the save graph from parsed records. Only the save classes of the catalog and the
// standard list and dictionary are built; each object is checked against its class, every
// reference must be defined, and cycles, deep nesting and oversized graphs are refused.
class GraphBuilder {
public:
    GraphBuilder(const ParsedStream& stream, const ClassCatalog& catalog, const ReadLimits& limits);

    Value build();

private:
    enum class Kind { Dictionary, Comparer, Pair, IntList, ObjectList, SaveClass, Enum };
    struct Classified {
        Kind kind;
        std::string typeName;  // save class, enumeration or list element
    };
    class Visit;

    Value buildSlot(const RawValue& raw, const std::string& context);
    Value buildObjectValue(std::int32_t id, const std::string& context);
    Value buildMember(const RawObject& owner, const ClassShape& shape, const MemberShape& member);
    DictionaryPtr buildDictionary(const RawObject& object);
    Value buildList(const RawObject& object, const Classified& type);
    ObjectPtr buildObject(const RawObject& object, const ClassShape& shape);
    std::int32_t buildEnum(std::int32_t id, const std::string& enumName, const std::string& context);

    const RawObject& resolve(std::int32_t id, const std::string& context) const;
    Classified classify(const RawObject& object) const;
    Classified classify(const ClassLayout& layout) const;
    const RawValue& member(const RawObject& object, const char* name) const;
    const RawValue* optionalMember(const RawObject& object, const char* name) const;
    std::int32_t int32Member(const RawObject& object, const char* name) const;
    void expectMembers(const RawObject& object, const std::vector<std::string>& required,
                       const std::vector<std::string>& optional = {}) const;
    void count(std::size_t values);
    [[noreturn]] void fail(const RawObject& object, const std::string& message) const;

    const ParsedStream& stream_;
    const ClassCatalog& catalog_;
    const ReadLimits& limits_;
    std::unordered_set<std::int32_t> onPath_;
    std::size_t built_ = 0;
    std::string dictionaryName_, comparerName_, pairName_, intListName_;
};

}  // namespace Engine::Nrbf
