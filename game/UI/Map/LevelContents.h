#pragma once

#include <optional>
#include <set>
#include <string>

#include <glm/vec4.hpp>

namespace UI::Map {

// What a level scene holds, read from its file: the templates it places (turrets, traps,
// buildings, enemy units) and the ground colour of its battlefield. A file that cannot be
// read gives an empty description (its load says why): the screens that ask only show less.
struct LevelContents {
    std::set<std::string> templates;
    std::optional<glm::vec4> groundColour;

    bool Has(const std::string& templatePath) const { return templates.contains(templatePath); }

    // The scene at that path under the assets folder (as the scene list names it), read once
    // per run.
    static const LevelContents& Of(const std::string& scenePath);
    // The scene at that index of the world's scene list; empty for an index outside it.
    static LevelContents OfSceneIndex(int sceneIndex);
};

}  // namespace UI::Map
