/*
 * Settles which folder the game reads its data from and tells why a folder given by option can't
 * be used. Choose tries its candidates in order and leans on Check, where an empty text means the
 * folder will do.
 */
#include "app/AssetsFolder.h"

#include <fmt/format.h>

#include "engine/scene/Template.h"

namespace App {

namespace {
constexpr const char* SceneList = "scenes.json";
}

std::string AssetsFolder::Check(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return fmt::format("{}: no such folder", folder.string());
    if (!std::filesystem::is_directory(folder, error)) return fmt::format("{}: not a folder", folder.string());
    if (!std::filesystem::is_regular_file(folder / SceneList, error)) {
        return fmt::format("{}: holds no scene list ({})", folder.string(), SceneList);
    }
    return "";
}

AssetsFolder AssetsFolder::Choose(const std::optional<std::string>& option, const std::filesystem::path& program) {
    AssetsFolder chosen;
    if (option) {
        std::error_code ignored;
        chosen.path = std::filesystem::absolute(*option, ignored);
        if (chosen.path.empty()) chosen.path = *option;
        // A bad option is reported and ends the search; it never falls back to another folder.
        if (const std::string problem = Check(chosen.path); !problem.empty()) chosen.error = "--assets " + problem;
        return chosen;
    }
    if (!program.empty()) {
        // /usr/bin/siegedrop gives /usr, then /usr/share/siegedrop/assets. A failed check here is
        // not an error.
        const auto installed = program.parent_path().parent_path() / "share" / "siegedrop" / "assets";
        if (Check(installed).empty()) {
            chosen.path = installed;
            return chosen;
        }
    }
    chosen.path = Engine::Assets::Root();
    return chosen;
}

}  // namespace App
