// check_layout [assets folder]: meets every screen of the game as a player does (both
// tutorials, the battles, the win and lose screens, the shop and its panels, every popup),
// lays each one out at the phone and tablet sizes players have, and prints one line per
// problem: the size, the screen, the element and what is wrong. Exit 0 when every screen
// fits every size, 1 when there is a problem, 2 for a wrong command line.
#include <cstdio>
#include <string>

#include "engine/scene/Template.h"
#include "tools/check_layout/LayoutChecker.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: check_layout [assets folder]\n");
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? std::filesystem::path(argv[1]) : Engine::Assets::Root();
    const auto problems = Tools::LayoutChecker(folder).CheckAll();
    for (const auto& problem : problems) std::printf("%s\n", problem.Line().c_str());
    return problems.empty() ? 0 : 1;
}
