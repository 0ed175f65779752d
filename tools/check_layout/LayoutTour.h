#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace Engine {
class World;
}

namespace Tools {

// Walks the game's screens as a player meets them: the game booted as the app boots it on a
// fresh save, the built-in player tapping its way through the loading screens, both tutorials
// step by step, the battles, the win screens and the shop with its panels (the skill upgrade
// panel, which the built-in player opens only when it can pay, is opened and closed by the
// tour itself with a tap, once the shop has been looked at). Every time the
// interface has shown something new and settled (the same elements and words for a moment),
// `look` is called a few times over the next seconds (motions that loop are seen in several
// poses), each time two frames after a glance (`look` with glance set), so that what moves
// can be told from what rests. On the first battle after the tutorials every popup of the popup list is
// opened over the battle screen in turn, then the lose screen is shown, and the tour ends.
class LayoutTour {
public:
    using Look = std::function<void(Engine::World&, bool glance)>;

    struct Settings {
        glm::vec2 screen{540.0f, 960.0f};  // pixels
        int maxFrames = 60 * 60 * 60;      // an hour of game time: a stuck tour ends too
    };

    // Returns an empty string when the tour went all the way, else where it stopped.
    static std::string Run(const Look& look, Settings settings);
};

}  // namespace Tools
