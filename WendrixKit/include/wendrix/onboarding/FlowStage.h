#pragma once

#include <array>
#include <optional>

namespace wendrix {

// The stages of the kit's task-flow shell: start, scan, look at the results, review them, run the
// work, done.
enum class FlowStage { start, scanning, results, review, working, done };

// The moves between stages.
enum class FlowMove { scan, finish, stop, review, back, run, next, startOver };

inline constexpr std::array allFlowStages{FlowStage::start,  FlowStage::scanning, FlowStage::results,
                                          FlowStage::review, FlowStage::working,  FlowStage::done};

inline constexpr std::array allFlowMoves{FlowMove::scan, FlowMove::finish, FlowMove::stop,
                                         FlowMove::review, FlowMove::back, FlowMove::run,
                                         FlowMove::next, FlowMove::startOver};

// The stage `move` leads to from `from`, or nothing when that move is not allowed there.
constexpr std::optional<FlowStage> after(FlowStage from, FlowMove move) {
    using S = FlowStage;
    using M = FlowMove;
    switch (from) {
    case S::start:
        if (move == M::scan) return S::scanning;
        break;
    case S::scanning:
        if (move == M::finish || move == M::stop) return S::results;
        break;
    case S::results:
        if (move == M::scan) return S::scanning;
        if (move == M::review) return S::review;
        if (move == M::startOver) return S::start;
        break;
    case S::review:
        if (move == M::back) return S::results;
        if (move == M::run) return S::working;
        break;
    case S::working:
        if (move == M::finish || move == M::stop) return S::done;
        break;
    case S::done:
        if (move == M::back || move == M::next) return S::results;
        break;
    }
    return std::nullopt;
}

} // namespace wendrix
