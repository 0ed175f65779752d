/*
 * Checks the order in which an event calls its listeners and what happens when listeners are added
 * or removed, also while a raise is running. Listeners write to a shared list or counter, so the
 * expected contents show both who was called and when.
 */
#include "engine/scene/Event.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Event;

namespace {

struct Listener {
    std::vector<int>* seen;
    int id;
    // Puts the listener and the value in one number: id 2 with value 5 gives 2 * 100 + 5 = 205.
    void OnValue(int v) { seen->push_back(id * 100 + v); }
};

TEST(Event, RaisesInSubscriptionOrder) {
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int v) { seen.push_back(v); });
    event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(Event, ChangesDuringARaise) {
    Event<> event;
    std::vector<int> seen;
    // Declared before the first listener, which captures it by reference and reads the id only
    // when raised, after it has been filled in.
    Engine::ListenerId second = 0;
    event.Subscribe([&] {
        seen.push_back(1);
        event.Unsubscribe(second);                    // removed before its turn: not called
        event.Subscribe([&] { seen.push_back(3); });  // added: called from the next raise on
    });
    second = event.Subscribe([&] { seen.push_back(2); });
    event.Raise();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // The id removed now is already gone, which must do no harm. The 3 appears once: the listener
    // added in the first raise runs, the one added in this raise does not.
    event.Raise();
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 3}));
}

TEST(Event, ListenerRemovingItselfDuringTheRaise) {
    Event<> event;
    int calls = 0;
    Engine::ListenerId self = 0;
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, RemovesByIdentity) {
    Event<int> event;
    std::vector<int> seen;
    Listener a{&seen, 1}, b{&seen, 2};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    // Both listeners use the same method, so the object must be part of the match for b to stay
    // subscribed.
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(5);
    EXPECT_EQ(seen, (std::vector<int>{205}));
    event.UnsubscribeOwner(&b);
    EXPECT_FALSE(event.HasListeners());
}

}  // namespace
