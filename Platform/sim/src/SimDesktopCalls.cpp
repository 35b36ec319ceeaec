/*
 * Answers open and save panels from queues filled beforehand: each ask is recorded and takes the
 * front answer, and an empty queue gives an empty list or nullopt.
 */
#include "platform/sim/SimDesktopCalls.h"

namespace platform {

std::vector<std::filesystem::path> SimDesktopCalls::openPanel(const OpenAsk& ask) {
    openAsks.push_back(ask);
    if (openAnswers.empty()) return {};
    auto answer = std::move(openAnswers.front());
    openAnswers.pop_front();
    return answer;
}

std::optional<std::filesystem::path> SimDesktopCalls::savePanel(const SaveAsk& ask) {
    saveAsks.push_back(ask);
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = std::move(saveAnswers.front());
    saveAnswers.pop_front();
    return answer;
}

} // namespace platform
