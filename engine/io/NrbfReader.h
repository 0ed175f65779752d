#pragma once

#include "engine/io/ClassCatalog.h"
#include "engine/io/ReadLimits.h"
#include "engine/io/SaveGraphCatalog.h"
#include "engine/io/Value.h"

#include <cstdint>
#include <span>

namespace Engine::Nrbf {

// Reads a save file written by NrbfWriter or by the standard serializer. Strict: only the
// records and classes of a save graph are accepted, whatever library name they carry; any
// damage, foreign content or excess throws NrbfError with a message saying what and where.
class NrbfReader {
public:
    explicit NrbfReader(ReadLimits limits = {}, const ClassCatalog& catalog = saveGraphCatalog());

    // The root of the graph (a save file's root is a Dictionary).
    Value read(std::span<const std::uint8_t> bytes) const;

private:
    ReadLimits limits_;
    const ClassCatalog& catalog_;
};

}  // namespace Engine::Nrbf
