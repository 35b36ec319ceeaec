#pragma once

#include "platform/DesktopCalls.h"

#include <deque>
#include <vector>

namespace platform {

// Desktop calls that only record what was asked; the panels answer from queues a test fills
// (an empty queue: the user cancelled).
class SimDesktopCalls : public DesktopCalls {
public:
    bool open(const std::string& address) override {
        opened.push_back(address);
        return opens;
    }
    void reveal(const std::vector<std::filesystem::path>& files) override { revealed.push_back(files); }
    std::vector<std::filesystem::path> openPanel(const OpenAsk& ask) override;
    std::optional<std::filesystem::path> savePanel(const SaveAsk& ask) override;
    void quit() override { ++quits; }

    std::vector<std::string> opened;
    std::vector<std::vector<std::filesystem::path>> revealed;
    std::vector<OpenAsk> openAsks;
    std::vector<SaveAsk> saveAsks;
    int quits = 0;
    // Whether an application takes the addresses opened.
    bool opens = true;
    std::deque<std::vector<std::filesystem::path>> openAnswers;
    std::deque<std::optional<std::filesystem::path>> saveAnswers;
};

} // namespace platform
