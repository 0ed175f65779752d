#include "engine/io/NrbfReader.h"

#include "engine/io/GraphBuilder.h"
#include "engine/io/RecordParser.h"

namespace Engine::Nrbf {

NrbfReader::NrbfReader(ReadLimits limits, const ClassCatalog& catalog) : limits_(limits), catalog_(catalog) {}

Value NrbfReader::read(std::span<const std::uint8_t> bytes) const {
    const ParsedStream stream = RecordParser(bytes, limits_).parse();
    return GraphBuilder(stream, catalog_, limits_).build();
}

} // namespace Engine::Nrbf
