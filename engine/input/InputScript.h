#pragma once

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace Engine {

// Timed input read from a JSON file (`--script FILE`), fed through the same path as real
// touches. Either a list of events, with positions as 0..1 of the screen:
//   [{"t": 0.5, "type": "down", "x": 0.5, "y": 0.7}, {"t": 0.6, "type": "up", "x": 0.5, "y": 0.7}]
// or an object that may give positions in framebuffer pixels instead:
//   {"units": "pixels", "events": [{"t": 1.0, "type": "down", "x": 540, "y": 1300}, ...]}
// Types: down, move, up, cancel (optional "finger", default 0), key (with "key": "k"),
// background, foreground, quit. "t" is seconds of unscaled game time. y grows downwards.
class InputScript {
public:
    struct Step {
        double time = 0.0;
        InputEvent event;
        bool normalized = true;  // position is 0..1 of the screen
    };

    // DataError naming the file and the entry when it cannot be used.
    static InputScript Load(const std::filesystem::path& file);
    static InputScript Parse(const nlohmann::json& data, const std::string& file);

    const std::vector<Step>& Steps() const { return steps_; }

    // Feeds every step due by `now`, scaling 0..1 positions by screenPixels.
    void FeedUntil(double now, Input& input, glm::vec2 screenPixels);
    bool Finished() const { return next_ >= steps_.size(); }

    // Adds this script as a source of the input; screenPixels is read at each frame.
    static void Attach(std::shared_ptr<InputScript> script, Input& input, std::function<glm::vec2()> screenPixels);

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

}  // namespace Engine
