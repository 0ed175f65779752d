#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class World;

// The screen of a world, for screenshots taken from inside the game. The app gives it a
// writer while it has a window; a headless run has none, and then nothing can be captured.
//
// A request made during a frame's update is written once that frame has been drawn (the app
// calls WritePending between drawing and presenting), so the file shows the frame in which
// the request was made rather than whatever the back buffer held after the last swap.
//
// A request with a scale above 1 is drawn again, offscreen, at the screen's size times the
// scale: the world's scene (camera, meshes, effects, lines and bars), without the interface,
// which is laid out for the screen's own size.
class ScreenCapture {
public:
    // Writes the frame as drawn so far to a PNG at path; false with a message on failure.
    using Writer = std::function<bool(const std::string& path, std::string& error)>;

    static ScreenCapture& Of(World& world);

    // An empty writer means "no screen". The writer must stay usable while it is set.
    void SetWriter(Writer writer) { writer_ = std::move(writer); }
    bool HasScreen() const { return static_cast<bool>(writer_); }

    // Queues a capture of the frame being built, at `scale` times the screen's size. False,
    // with a message, when there is no screen or the scale is below 1.
    bool Request(std::string path, std::string& error) { return Request(std::move(path), 1, error); }
    bool Request(std::string path, int scale, std::string& error);
    std::size_t PendingCount() const { return pending_.size(); }

    // Writes every queued capture; failures go to the debug log. Returns how many were written.
    // Needs the GL context of the frame just drawn, with its target still bound.
    int WritePending();

private:
    struct Pending {
        std::string path;
        int scale = 1;
    };

    bool WriteScaled(const Pending& request, std::string& error);

    World* world_ = nullptr;
    Writer writer_;
    std::vector<Pending> pending_;
};

}  // namespace Engine
