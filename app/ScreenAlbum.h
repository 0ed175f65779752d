#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace Engine {
class World;
class Window;
}  // namespace Engine

namespace App {

// For reviewing the screens (--capture-screens DIR): a picture of every state's screen once
// it has settled, one of the battle under way and one of each question popup asked over a
// screen ("...-confirm"), named in the order they were reached ("01-Loading.png",
// "02-FirstTutorialStart.png", ...), and the first of each moment of feedback: the armed
// skill, its reach under a finger, a denied tap (mid-shake) and a refused drop.
class ScreenAlbum {
public:
    static constexpr double SettleSeconds = 1.6;
    static constexpr double BattleSeconds = 9.0;
    static constexpr double QuestionSeconds = 0.8;

    explicit ScreenAlbum(std::filesystem::path folder);

    // After a frame has been drawn: takes the pictures that are due.
    void AfterFrame(Engine::World& world, const Engine::Window& window);

private:
    void Take(const Engine::Window& window, const std::string& name);
    void TakeFeedback(Engine::World& world, const Engine::Window& window, const std::string& name);

    std::filesystem::path folder_;
    std::set<std::string> taken_;
    int state_ = -1;
    double since_ = 0.0;
    bool loaded_ = false;
    double questionSince_ = -1.0;  // since when a question popup has been up
    int count_ = 0;
    double armedSince_ = -1.0;
    double aimSince_ = -1.0;
};

}  // namespace App
