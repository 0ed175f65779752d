#pragma once

#include "engine/io/ByteWriter.h"
#include "engine/io/ClassCatalog.h"
#include "engine/io/SaveGraphCatalog.h"
#include "engine/io/TypeNames.h"
#include "engine/io/Value.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine::Nrbf {

struct WriteOptions {
    // The library full name the save classes are written under.
    std::string libraryName{TypeNames::DefaultLibrary};
};

// Writes a save graph as the standard serializer (BinaryFormatter) writes it: the same
// records, ids, class layouts and order, so its reader loads the file into classes of the
// same names. Lists are written as if filled by Add (capacity 4, 8, 16, ...), dictionaries as
// if filled by Add on a new instance.
class NrbfWriter {
public:
    explicit NrbfWriter(WriteOptions options = {}, const ClassCatalog& catalog = saveGraphCatalog());

    // The root is normally a Dictionary. Throws NrbfError when the graph does not fit the
    // catalog (unknown class, missing member, value of the wrong kind).
    std::vector<std::uint8_t> write(const Value& root);

private:
    enum class Role : std::uint8_t {
        Object,
        Dictionary,
        List,
        ListItems,
        KeyValuePairs,
        String,
        EmptyIntArray,
        EmptyObjectArray,
        Comparer,
        Library
    };
    struct Identity {
        const void* address;
        Role role;
        auto operator<=>(const Identity&) const = default;
    };
    struct Pending {
        Identity identity;
        std::int32_t id;
    };
    struct TypeInfo {
        std::uint8_t binaryType = 0;
        std::uint8_t primitive = 0;
        std::string className{};
        bool inLibrary = false;
    };

    std::pair<std::int32_t, bool> reference(Identity identity);
    void writeReference(Identity identity);
    void writeString(const std::string& text);
    std::int32_t library();
    void writeClassHeader(std::int32_t id, const std::string& className, const std::vector<std::string>& names,
                          const std::vector<TypeInfo>& types, bool inLibrary);
    void writeTypeInfo(const std::vector<TypeInfo>& types);

    void writePending(const Pending& pending);
    void writeObject(const Object& object, std::int32_t id);
    void writeEnum(const std::string& enumName, std::int32_t value);
    void writeDictionary(const Dictionary& dictionary, std::int32_t id);
    void writeComparer(std::int32_t id);
    void writeKeyValuePairs(const Dictionary& dictionary, std::int32_t id);
    void writeKeyValuePair(const std::string& key, const Value& value);
    void writeList(const Value& list, std::int32_t id);
    void writeIntArray(const IntList* list, std::int32_t id);
    void writeObjectArray(const ObjectList* list, const std::string& elementClass, std::int32_t id);
    void writeReferenceSlot(const Value& value);
    void writeNullRun(std::size_t count);

    TypeInfo runtimeType(const Value& value) const;
    TypeInfo declaredType(const MemberShape& member) const;
    void checkMember(const std::string& className, const MemberShape& member, const Value& value) const;
    void checkObjectList(const ObjectList& list) const;
    const std::string& intern(const std::string& text);

    WriteOptions options_;
    const ClassCatalog& catalog_;

    ByteWriter out_;
    std::int32_t next_ = 1;
    std::optional<Identity> lastIdentity_;
    std::int32_t lastId_ = 0;
    std::map<Identity, std::int32_t> ids_;
    std::optional<std::int32_t> libraryId_;
    // Class descriptions written so far: class name and member names to the record's id.
    std::map<std::pair<std::string, std::vector<std::string>>, std::int32_t> metadata_;
    std::set<std::string> interned_;
    std::deque<Pending> queue_;
};

}  // namespace Engine::Nrbf
