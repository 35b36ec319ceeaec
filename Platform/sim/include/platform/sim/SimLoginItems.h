#pragma once

#include "platform/LoginItemService.h"

#include <map>
#include <string>

namespace platform {

// Login items in memory: a status per item (absent: not found) and a refusal a test can set.
class SimLoginItems : public LoginItemService {
public:
    Status status(std::string_view item) override;
    std::optional<Error> registerItem(std::string_view item) override;
    std::optional<Error> unregisterItem(std::string_view item) override;
    void openSettings() override { ++settingsOpened; }

    std::map<std::string, Status, std::less<>> items;
    // Set: every change is refused with this error.
    std::optional<Error> refusal;
    int settingsOpened = 0;
};

} // namespace platform
