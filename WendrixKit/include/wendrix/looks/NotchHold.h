#pragma once

#include "wendrix/looks/NotchCenter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// One process's side of holding the notch. Taking the notch announces a claim and starts
// listening for queries; while held, every query is answered with the claim again; giving it up
// stops listening and announces the release. The machine only returns what to do; `carryOut`
// does it through a notification centre.
class NotchHold {
public:
    struct Effect {
        enum class Kind { post, observe, stopObserving };
        Kind kind;
        std::string_view name;
        std::string object;  // for `post`: the sender's process id in decimal

        friend bool operator==(const Effect&, const Effect&) = default;
    };

    explicit NotchHold(std::int32_t pid);

    // Takes (true) or gives up (false) the notch; asking for the state already held does nothing.
    std::vector<Effect> setClaimed(bool claimed);
    // Another process asked who holds the notch.
    std::vector<Effect> queried() const;

    bool claimed() const { return claimed_; }

    static void carryOut(const std::vector<Effect>& effects, NotchCenter& center);

private:
    Effect post(std::string_view name) const;

    std::string sender_;
    bool claimed_ = false;
};

} // namespace wendrix
