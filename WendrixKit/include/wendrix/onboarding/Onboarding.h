#pragma once

#include <cstdint>
#include <string>

namespace wendrix {

// Counts the pages of a first-run guide.
class Onboarding {
public:
    enum class Outcome { moved, finished };

    // A guide of `steps` pages (at least one), on its first page.
    explicit Onboarding(std::int64_t steps);

    // Turns to the next page (`moved`), or, on the last page, stays there (`finished`).
    Outcome advance();
    // Turns back one page; the first page stays.
    void back();

    std::int64_t steps() const { return steps_; }
    // The page on show, counted from 0.
    std::int64_t step() const { return step_; }
    // "Step 2 of 4": the page counted from 1.
    std::string pageLine() const;

    friend bool operator==(const Onboarding&, const Onboarding&) = default;

private:
    std::int64_t steps_;
    std::int64_t step_ = 0;
};

} // namespace wendrix
