#pragma once
// Multicast events: handlers run in subscription order; each subscription is removed on its own.
#include <cstdint>
#include <functional>
#include <vector>

namespace quarn {

using Subscription = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    // Removes one subscription; safe from inside a running handler.
    void unsubscribe(Subscription id) {
        for (auto& entry : handlers_)
            if (entry.id == id) {
                entry.id = 0;
                entry.handler = nullptr;
                break;
            }
        if (depth_ == 0) compact();
    }
    void clear() {
        for (auto& entry : handlers_) entry.id = 0, entry.handler = nullptr;
        if (depth_ == 0) compact();
    }
    // Handlers added while the event runs wait for the next invocation.
    void invoke(Args... args) {
        ++depth_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].id == 0) continue;
            Handler handler = handlers_[i].handler;  // the vector may grow while it runs
            handler(args...);
        }
        if (--depth_ == 0) compact();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& entry : handlers_) n += entry.id != 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    void compact() { std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; }); }

    std::vector<Entry> handlers_;
    Subscription lastId_ = 0;
    int depth_ = 0;
};

}  // namespace quarn
