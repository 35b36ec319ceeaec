#pragma once

#include "platform/InputSource.h"

#include <cstdint>
#include <map>
#include <vector>

namespace platform {

// The monitors an input source hands events to: each by its scope and its set of types. A
// handler may end its own or another monitor while it runs. Main thread.
class InputMonitors {
public:
    Subscription add(InputSource::Scope scope, InputEvent::Mask types, InputSource::Handler handler) {
        const std::uint64_t id = next_++;
        monitors_.emplace(id, Monitor{scope, types, std::move(handler)});
        return Subscription([this, id] { monitors_.erase(id); });
    }

    void deliver(const InputEvent& event) {
        std::vector<std::uint64_t> ids;
        for (const auto& [id, m] : monitors_) ids.push_back(id);
        for (std::uint64_t id : ids) {
            auto it = monitors_.find(id);
            if (it == monitors_.end()) continue;
            const Monitor& m = it->second;
            if (!(m.types & InputEvent::bit(event.type))) continue;
            if ((m.scope == InputSource::Scope::local) != event.toOwnWindow) continue;
            const InputSource::Handler handler = m.handler;
            handler(event);
        }
    }

    std::size_t size() const { return monitors_.size(); }
    // Whether any monitor takes events of a type in `types`.
    bool wants(InputEvent::Mask types) const {
        for (const auto& [id, m] : monitors_)
            if (m.types & types) return true;
        return false;
    }

private:
    struct Monitor {
        InputSource::Scope scope;
        InputEvent::Mask types;
        InputSource::Handler handler;
    };
    std::map<std::uint64_t, Monitor> monitors_;
    std::uint64_t next_ = 1;
};

} // namespace platform
