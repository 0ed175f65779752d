#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

using ListenerId = std::uint64_t;

// A multicast event: listeners run synchronously in subscription order. Listeners may
// subscribe or unsubscribe while it is raised: a listener removed during a raise is not
// called any more, one added during a raise is called from the next raise on.
// A listener can be removed by the id Subscribe returned or by its identity: the owner
// object and, for member functions, the member.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId Subscribe(Callback callback) { return Add(nullptr, {}, std::move(callback)); }

    ListenerId Subscribe(const void* owner, Callback callback) { return Add(owner, {}, std::move(callback)); }

    template <class C>
    ListenerId Subscribe(C* object, void (C::*member)(Args...)) {
        return Add(object, MemberKey(member), [object, member](Args... args) { (object->*member)(args...); });
    }

    void Unsubscribe(ListenerId id) {
        Erase([id](const Listener& l) { return l.id == id; });
    }

    template <class C>
    void Unsubscribe(C* object, void (C::*member)(Args...)) {
        const auto key = MemberKey(member);
        Erase([object, &key](const Listener& l) { return l.owner == object && l.member == key; });
    }

    // Removes every listener subscribed with this owner.
    void UnsubscribeOwner(const void* owner) {
        Erase([owner](const Listener& l) { return l.owner == owner; });
    }

    void Clear() {
        Erase([](const Listener&) { return true; });
    }

    bool HasListeners() const { return !listeners_.empty(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Raise(Args... args) const {
        if (listeners_.empty()) return;
        // The listeners of this moment, held so that one removed while it runs stays alive;
        // one removed before its turn is marked and skipped. Each raise is linear in the count.
        const std::vector<std::shared_ptr<Listener>> order = listeners_;
        for (const auto& listener : order) {
            if (!listener->removed) listener->callback(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Listener {
        ListenerId id;
        const void* owner;
        std::vector<unsigned char> member;
        Callback callback;
        bool removed = false;
    };

    template <class M>
    static std::vector<unsigned char> MemberKey(M member) {
        std::vector<unsigned char> key(sizeof(M));
        std::copy_n(reinterpret_cast<const unsigned char*>(&member), sizeof(M), key.begin());
        return key;
    }

    ListenerId Add(const void* owner, std::vector<unsigned char> member, Callback callback) {
        const ListenerId id = ++lastId_;
        listeners_.push_back(std::make_shared<Listener>(Listener{id, owner, std::move(member), std::move(callback)}));
        return id;
    }

    template <class Pred>
    void Erase(Pred pred) {
        const auto removed = std::remove_if(listeners_.begin(), listeners_.end(), [&pred](const auto& listener) {
            if (!pred(*listener)) return false;
            listener->removed = true;
            return true;
        });
        listeners_.erase(removed, listeners_.end());
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace Engine
