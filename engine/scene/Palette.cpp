#include "engine/scene/Palette.h"

#include <filesystem>
#include <mutex>

#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"

namespace Engine {

namespace {

struct Loaded {
    std::mutex mutex;
    std::optional<std::filesystem::path> root;
    std::map<std::string, glm::vec4> colours;
};

Loaded& Current() {
    static Loaded loaded;
    return loaded;
}

std::map<std::string, glm::vec4> Read() {
    const Json data = Assets::ReadJson(Palette::File);
    ReadContext ctx;
    ctx.file = Palette::File;
    if (!data.is_object()) ctx.Fail("expected an object of named colours");
    std::map<std::string, glm::vec4> colours;
    for (auto it = data.begin(); it != data.end(); ++it) {
        ctx.field = it.key();
        // A palette colour is written in numbers: a name here would have nothing to name.
        if (it->is_string() && !it->get_ref<const std::string&>().starts_with('#')) {
            ctx.Fail("a palette colour is [r, g, b, a] or \"#rrggbb\", not another name");
        }
        colours[it.key()] = Detail::ReadColour(*it, ctx);
    }
    return colours;
}

// The colours of the assets folder in use, read when it is not the one read last.
const std::map<std::string, glm::vec4>& UpToDate(Loaded& loaded) {
    const std::filesystem::path root = Assets::Root();
    if (loaded.root != root) {
        loaded.colours = Read();
        loaded.root = root;
    }
    return loaded.colours;
}

}  // namespace

std::optional<glm::vec4> Palette::Find(const std::string& name) {
    Loaded& loaded = Current();
    std::lock_guard lock(loaded.mutex);
    const auto& colours = UpToDate(loaded);
    const auto found = colours.find(name);
    if (found == colours.end()) return std::nullopt;
    return found->second;
}

std::map<std::string, glm::vec4> Palette::Colours() {
    Loaded& loaded = Current();
    std::lock_guard lock(loaded.mutex);
    return UpToDate(loaded);
}

}  // namespace Engine
