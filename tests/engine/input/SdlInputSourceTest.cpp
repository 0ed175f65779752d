/*
 * Pushes hand-made events into SDL's queue and checks how they arrive in Input. Each test follows
 * the same path: push, Pump to translate the queue, Update to start the new frame, then query.
 * Fingers, mouse, keys and quit requests are covered, as are events the source passes on to its
 * caller. The fixture holds one Input and one source, set up for a window with twice as many
 * pixels as points.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct SdlInputSourceTest : ::testing::Test {
    Input input;
    // Must stay below input: members are built in order of declaration, and the source is
    // constructed from it.
    SdlInputSource source{input};

    void SetUp() override {
        // The hints are set before the event subsystem starts, so they hold from its first event
        // on.
        SdlInputSource::ConfigureHints();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The queue is shared by the whole process, so leftovers would otherwise reach the first
        // Pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        source.SetSizes({540, 960}, {1080, 1920});  // a high-DPI window: two pixels a point
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        // SDL gives finger positions as fractions of the window, while mouse positions are in
        // points: 0.25 of 1080 pixels is 270, and mouse x 100 becomes 200.
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void PushMouseButton(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInputSourceTest, OneTouchCountsOnceEvenWhenSdlAlsoReportsItAsAMouse) {
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    PushFinger(SDL_FINGERDOWN, 42, 0.25f, 0.5f);
    // The same spot in points, 0.25 * 540 and 0.5 * 960, marked as a touch's mouse copy. A pushed
    // event bypasses the hints, so the source has to drop it by its id.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 135, 480);
    source.Pump();
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch().fingerId, 42);
    EXPECT_EQ(input.GetTouch().position, glm::vec2(270, 960));
    EXPECT_FALSE(input.GetMouseButton(SDL_BUTTON_LEFT)) << "the touch's mouse copy was ignored";

    PushFinger(SDL_FINGERUP, 42, 0.25f, 0.5f);
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 135, 480);
    source.Pump();
    input.Update();
    EXPECT_EQ(input.GetTouch().phase, TouchPhase::Ended);
    // An ended touch is visible for one frame, and the next Update removes it.
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlInputSourceTest, ARealMouseIsTheFingerInFramebufferPixels) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 200);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_k;
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<Uint32> others;
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    // The callback receives what the source does not handle itself: the button, key and quit
    // events must not show up in the list.
    source.Pump([&](const SDL_Event& e) { others.push_back(e.type); });
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch().fingerId, Input::kMouseFinger);
    EXPECT_EQ(input.GetTouch().position, glm::vec2(200, 400));
    EXPECT_TRUE(input.GetKeyDown(KeyK));
    EXPECT_TRUE(input.QuitRequested());
    EXPECT_EQ(others, std::vector<Uint32>{SDL_USEREVENT});
}

// Escape on a keyboard and a phone's back button are the one Back key.
TEST_F(SdlInputSourceTest, EscapeAndThePhonesBackButtonAreTheBackKey) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sym;
        SDL_PushEvent(&key);
        source.Pump();
        input.Update();
        EXPECT_TRUE(input.GetBackKeyDown()) << sym;
        // The release also clears the way for the second key, which runs through the same Input.
        key.type = SDL_KEYUP;
        SDL_PushEvent(&key);
        source.Pump();
        input.Update();
        EXPECT_FALSE(input.GetBackKeyDown()) << sym;
    }
}

}  // namespace
