#pragma once

#include "wendrix/system/LoginItem.h"
#include "wendrix/system/SystemCalls.h"
#include "wendrix/system/UpdatesState.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace wendrix {

// The kit's ready-made General tab: the application's own content, then (when offered) the
// open-at-login switch with the approval row and the error of a failed change, then the updates
// row with Check for Updates. Inside the settings shell it is drawn with the kit's cards, rows and
// switches; elsewhere as a grouped form with the desktop's controls. The login status is read
// each time the tab is shown and after every change, never when the login item is not offered.
class GeneralSettingsTab : public QWidget {
public:
    // The tab takes `extra` (may be none) as its first content.
    GeneralSettingsTab(UpdatesState updates, bool offersLoginItem, QWidget* extra, SystemCalls calls,
                       QWidget* parent = nullptr);

    // The switch reads on for `on` and `needsApproval`, off for `off` and before the first read.
    static bool switchValue(std::optional<LoginItem::Status> status);
    // The updates row's detail for an application set up for updates or not.
    static QString updatesDetail(bool configured);

    std::optional<LoginItem::Status> login() const { return login_; }
    const std::optional<QString>& loginError() const { return loginError_; }
    bool glass() const { return glass_; }

    // What the switch does when flipped to `on`.
    void setLogin(bool on);
    // Reads the login status again, when the login item is offered; showing the tab does it.
    void refreshLogin();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* glassContent();
    QWidget* formContent();

    UpdatesState updates_;
    bool offersLoginItem_;
    QWidget* extra_;
    SystemCalls calls_;
    std::optional<LoginItem::Status> login_;
    std::optional<QString> loginError_;
    bool glass_ = false;
    QWidget* content_ = nullptr;
};

} // namespace wendrix
