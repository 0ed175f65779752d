// check_levels [assets folder]: loads the scene list, every template and every level scene
// as the game does, and prints one line per problem. Exit 0 when the assets are sound,
// 1 when there is a problem, 2 for a wrong command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/scene/Template.h"
#include "tools/check_levels/LevelChecker.h"

// Installed, the assets lie beside the program (<prefix>/share/siegedrop/assets); in the build
// tree they are the source tree's.
static std::filesystem::path DefaultAssets() {
    std::error_code ignored;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const auto installed = program.parent_path().parent_path() / "share" / "siegedrop" / "assets";
    if (!program.empty() && std::filesystem::is_regular_file(installed / "scenes.json", ignored)) return installed;
    return Engine::Assets::Root();
}

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: check_levels [assets folder]\n");
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? std::filesystem::path(argv[1]) : DefaultAssets();
    const auto problems = Tools::LevelChecker(folder).CheckAll();
    for (const auto& problem : problems) std::printf("%s\n", problem.Line().c_str());
    return problems.empty() ? 0 : 1;
}
