#pragma once

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>

namespace Engine {

// The named colours every data file may use instead of numbers ("danger", "gold", ...), read
// from ui/palette.json of the assets folder on first use, and again when the folder changes.
// A broken palette file is a DataError naming it.
class Palette {
public:
    static constexpr const char* File = "ui/palette.json";

    static std::optional<glm::vec4> Find(const std::string& name);
    static std::map<std::string, glm::vec4> Colours();
};

}  // namespace Engine
