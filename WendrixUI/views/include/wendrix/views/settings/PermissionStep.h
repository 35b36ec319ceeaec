#pragma once

#include "wendrix/identity/Permission.h"
#include "wendrix/identity/Product.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QShortcut;
class QVBoxLayout;

namespace wendrix {

class InkText;
class PathCrumbs;
class PillButton;

// Walks the user through switching one privacy permission on in the system's settings: a badge
// with `symbol`, the title and the reason, a card with the settings path and numbered
// instructions, and a bar with the live status and the buttons that open the settings (and,
// when the caller offers it, quit and reopen the application). The step keeps no state of its
// own: the caller hands it the permission's state (`setGranted`) whenever that changes, and it
// redraws from there.
class PermissionStep : public QWidget {
public:
    PermissionStep(Permission permission, Product product, const QString& title, const QString& why, std::string symbol,
                   bool granted, std::optional<std::function<void()>> reopen, bool returnOpens, std::function<void()> open,
                   QWidget* parent = nullptr);
    ~PermissionStep() override;

    // What the step shows for the permission's state.
    struct Face {
        // The second note under the instructions, only while the permission is off.
        std::optional<std::string> secondNote;
        bool showsReopen = false;
        bool openProminent = false;
        // Return presses the open button.
        bool returnOpens = false;
    };
    static Face face(const Permission& permission, const Product& product, bool granted, bool hasReopen, bool returnOpens);

    static constexpr double badgeSize = 60;
    static constexpr double reasonWidth = 420;
    static constexpr double cardRadius = 14;

    bool granted() const { return granted_; }
    void setGranted(bool granted);

    PathCrumbs* crumbs() const { return crumbs_; }
    PillButton* openButton() const { return open_; }
    // None when the caller offers no reopen action.
    PillButton* reopenButton() const { return reopen_; }
    InkText* secondNote() const { return secondNote_; }

private:
    void follow(bool animated);

    Permission permission_;
    Product product_;
    bool granted_;
    bool hasReopen_;
    bool returnOpens_;
    PathCrumbs* crumbs_;
    InkText* secondNote_;
    QWidget* status_;
    PillButton* reopen_ = nullptr;
    PillButton* open_;
    QShortcut* returnKey_;
    QShortcut* enterKey_;
};

} // namespace wendrix
