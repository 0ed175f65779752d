#include "engine/io/NrbfReader.h"

#include "engine/io/GraphBuilder.h"
#include "engine/io/NrbfError.h"
#include "engine/io/RecordParser.h"

#include <fmt/format.h>

namespace Engine::Nrbf {

NrbfReader::NrbfReader(ReadLimits limits, const ClassCatalog& catalog) : limits_(limits), catalog_(catalog) {}

Value NrbfReader::read(std::span<const std::uint8_t> bytes) const {
    const ParsedStream stream = RecordParser(bytes, limits_).parse();
    Value root = GraphBuilder(stream, catalog_, limits_).build();
    // The same roots the writer writes: a graph of our records, never a bare value.
    switch (root.kind()) {
    case ValueKind::Dictionary:
    case ValueKind::Object:
    case ValueKind::IntList:
    case ValueKind::ObjectList: return root;
    default:
        throw NrbfError(fmt::format("the stream's root is {}, not a record of the save graph", kindName(root.kind())));
    }
}

}  // namespace Engine::Nrbf
