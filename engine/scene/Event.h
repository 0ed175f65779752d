#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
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

    ListenerId Subscribe(const void* owner, Callback callback) {
        return Add(owner, {}, std::move(callback));
    }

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

    void Clear() { Erase([](const Listener&) { return true; }); }

    bool HasListeners() const { return !listeners_.empty(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Raise(Args... args) const {
        if (listeners_.empty()) return;
        std::vector<ListenerId> order;
        order.reserve(listeners_.size());
        for (const auto& l : listeners_) order.push_back(l.id);
        for (ListenerId id : order) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [id](const Listener& l) { return l.id == id; });
            if (it == listeners_.end()) continue;
            Callback callback = it->callback;  // the listener may remove itself while it runs
            callback(args...);
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Listener {
        ListenerId id;
        const void* owner;
        std::vector<unsigned char> member;
        Callback callback;
    };

    template <class M>
    static std::vector<unsigned char> MemberKey(M member) {
        std::vector<unsigned char> key(sizeof(M));
        std::copy_n(reinterpret_cast<const unsigned char*>(&member), sizeof(M), key.begin());
        return key;
    }

    ListenerId Add(const void* owner, std::vector<unsigned char> member, Callback callback) {
        const ListenerId id = ++lastId_;
        listeners_.push_back({id, owner, std::move(member), std::move(callback)});
        return id;
    }

    template <class Pred>
    void Erase(Pred pred) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), pred), listeners_.end());
    }

    std::vector<Listener> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace Engine
