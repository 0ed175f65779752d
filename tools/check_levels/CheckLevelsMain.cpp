// check_levels [assets folder]: loads the scene list, every template and every level scene
// as the game does, and prints one line per problem. Exit 0 when the assets are sound,
// 1 when there is a problem, 2 for a wrong command line.
#include <cstdio>
#include <string>

#include "engine/scene/Template.h"
#include "tools/check_levels/LevelChecker.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: check_levels [assets folder]\n");
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? std::filesystem::path(argv[1]) : Engine::Assets::Root();
    const auto problems = Tools::LevelChecker(folder).CheckAll();
    for (const auto& problem : problems) std::printf("%s\n", problem.Line().c_str());
    return problems.empty() ? 0 : 1;
}
