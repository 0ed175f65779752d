#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/scene/DataError.h"
#include "engine/scene/Template.h"

namespace {

std::filesystem::path ProgramPath() {
    // With an error code the call does not throw: where the link cannot be read, the path comes
    // back empty.
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Large blocks (pixels of pictures and atlases, read-backs, sound buffers) are taken from
    // and given back to the system whole. Left to itself the allocator raises this bound once a
    // large block is freed, and keeps the later ones in its heap, whose pages stay resident
    // after they are freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "siegedrop: %s\n%s", parsed.error.c_str(), App::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(App::Usage().c_str(), stdout);
        return 0;
    }
    const App::AssetsFolder assets = App::AssetsFolder::Choose(parsed.options.assetsDir, ProgramPath());
    if (!assets.error.empty()) {
        std::fprintf(stderr, "siegedrop: %s\n", assets.error.c_str());
        return 2;
    }
    Engine::Assets::SetRoot(assets.path);
    try {
        App::GameSession session(parsed.options);
        return session.Run();
    } catch (const Engine::DataError& e) {
        std::fprintf(stderr, "siegedrop: bad data: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "siegedrop: internal error: %s\n", e.what());
        return 1;
    }
}
