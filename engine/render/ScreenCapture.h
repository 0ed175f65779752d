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
class ScreenCapture {
public:
    // Writes the frame as drawn so far to a PNG at path; false with a message on failure.
    using Writer = std::function<bool(const std::string& path, std::string& error)>;

    static ScreenCapture& Of(World& world);

    // An empty writer means "no screen". The writer must stay usable while it is set.
    void SetWriter(Writer writer) { writer_ = std::move(writer); }
    bool HasScreen() const { return static_cast<bool>(writer_); }

    // Queues a capture of the frame being built. False, with a message, when there is no screen.
    bool Request(std::string path, std::string& error);
    std::size_t PendingCount() const { return pending_.size(); }

    // Writes every queued capture; failures go to the debug log. Returns how many were written.
    int WritePending();

private:
    Writer writer_;
    std::vector<std::string> pending_;
};

}  // namespace Engine
