// Fuzz target for the save-file reader: any input must be read or refused with NrbfError,
// and whatever is read must write and read back unchanged. Run by scripts/fuzz-save.sh.
#include "engine/io/NrbfError.h"
#include "engine/io/NrbfReader.h"
#include "engine/io/NrbfWriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine::Nrbf;
    Value graph;
    try {
        graph = NrbfReader().read({data, size});
    } catch (const NrbfError&) {
        return 0;
    }
    const std::vector<std::uint8_t> rewritten = NrbfWriter().write(graph);
    if (!(NrbfReader().read(rewritten) == graph)) __builtin_trap();
    return 0;
}
