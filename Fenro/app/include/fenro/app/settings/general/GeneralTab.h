#pragma once

#include "fenro/commands/IgnoredApp.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "fenro/settings/AutomationSettings.h"
#include "platform/Subscription.h"
#include "wendrix/system/Binding.h"
#include "wendrix/system/LoginItem.h"
#include "wendrix/system/UpdatesState.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

class Columns;
class FenroModel;

// The settings window's General tab: what concerns the whole program. The left column holds the
// warning while other window managers run, open at login and the menu-bar icon, the Accessibility
// permission with the way to grant it, and the applications left alone; the right column the
// fenro:// callers, the settings file, updates, Show Log and Quit. It keeps only the login status
// and the text of a failed login change; everything else it reads from the controller. When the
// controller's settings, the other window managers or the permission change it builds again (on
// the next turn of the event loop) only the cards whose content changed; the others, and what
// they hold (a scroll, a focus, an open menu), stay as they are.
class GeneralTab : public QWidget {
public:
    GeneralTab(FenroModel& model, wendrix::UpdatesState updates, std::function<void()> openAccess,
               wendrix::Binding<std::optional<UndoNote>> undo, std::function<void()> showLog, QWidget* parent = nullptr);
    ~GeneralTab() override;

    // The open-at-login row's detail: a failed change's text, else the approval note while the
    // item waits for approval, else what opening at login is for.
    static QString loginDetail(wendrix::LoginItem::Status status, const std::optional<QString>& error);
    // The menu-bar icon row's detail.
    static QString iconDetail(bool shown, const std::string& app);
    // The Accessibility card's symbol and detail.
    static const char* accessSymbol(bool granted);
    static QString accessDetail(bool granted);

    wendrix::LoginItem::Status login() const { return login_; }
    const std::optional<QString>& loginError() const { return loginError_; }
    const wendrix::UpdatesState& updates() const { return updates_; }

    // What the open-at-login switch does when flipped to `on`.
    void setLogin(bool on);
    // The updater's state changed.
    void setUpdates(wendrix::UpdatesState updates);
    // Builds the cards whose content changed again from the controller now.
    void refresh();
    Columns* columns() const { return columns_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The cards, in their columns' order.
    enum class Card { banner, switches, access, ignore, automation, settingsFile, updates };
    // What the cards show, as the last refresh read it.
    struct Shown {
        std::vector<std::string> otherManagers;
        wendrix::LoginItem::Status login = wendrix::LoginItem::Status::off;
        std::optional<QString> loginError;
        bool showIcon = true;
        bool granted = false;
        std::optional<std::string> windowManager;
        std::vector<IgnoredApp> ignored;
        AutomationSettings automation;
        bool anyKeys = false;
        bool updatesConfigured = false;
        bool canCheck = false;
    };
    Shown shown() const;
    // Whether `card` shows something else in `now` than in `was`.
    static bool changed(Card card, const Shown& was, const Shown& now);
    QWidget* make(Card card);
    void refreshLater();
    QWidget* banner();
    QWidget* switches();
    QWidget* access();
    QWidget* updatesCard();

    FenroModel& model_;
    wendrix::UpdatesState updates_;
    std::function<void()> openAccess_;
    wendrix::Binding<std::optional<UndoNote>> undo_;
    std::function<void()> showLog_;
    wendrix::LoginItem::Status login_ = wendrix::LoginItem::Status::off;
    std::optional<QString> loginError_;
    Columns* columns_ = nullptr;
    std::map<Card, QWidget*> cards_;
    std::optional<Shown> shown_;
    bool pending_ = false;
    QPointer<FenroModel> owner_;
    platform::Subscription grants_;
};

} // namespace fenro
