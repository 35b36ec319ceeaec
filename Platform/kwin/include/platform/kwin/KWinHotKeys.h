#pragma once

#include "platform/HotKeyService.h"

#include <QJsonObject>

#include <functional>
#include <map>
#include <string>

namespace platform::kwin {

// Global hot keys as KWin's global shortcuts, registered by the script (they show in the
// desktop's shortcut settings under KWin, each named "Fenro: " and its keys). A registration is
// a request to the script and is taken at once: KWin tells no refusal back. KWin 5.27 lets a
// script register a shortcut but not drop it, so a combination taken off here is only no longer
// answered: KWin keeps it until the script is unloaded. Main thread.
class KWinHotKeys final : public HotKeyService {
public:
    using Request = std::function<void(QJsonObject request)>;
    explicit KWinHotKeys(Request request) : request_(std::move(request)) {}

    bool registerHotKey(Id id, const wendrix::Shortcut& shortcut) override;
    void unregisterHotKey(Id id) override;
    void setPressHandler(PressHandler handler) override { handler_ = std::move(handler); }

    // A press of the combination KWin names `keys`, as the script reports it.
    void pressed(const std::string& keys);

private:
    Request request_;
    PressHandler handler_;
    std::map<Id, std::string> registered_;   // id: keys
    std::map<std::string, bool> askedOfKWin_; // keys the script registered
};

} // namespace platform::kwin
