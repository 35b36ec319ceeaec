#pragma once

#include "platform/DesktopSwitches.h"
#include "wendrix/views/panels/MenuBarPlacement.h"
#include "wendrix/views/panels/MenuWindow.h"
#include "wendrix/views/panels/PanelMotion.h"
#include "wendrix/views/panels/StatusItem.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>

class QScreen;

namespace wendrix {

// A floating panel dropped from a status item: centred under the item (above it for an item at the
// bottom of its screen), held inside the visible frame, its edge at the item kept in place while
// the content changes size, shown and hidden with the kit's panel motion. It closes on Escape, when
// it loses the keyboard (unless the status item itself was clicked meanwhile, or the content
// handed the keyboard to a window it brought forward) and when the user switches desktops; the owner decides what a click on the item does and hears of every close
// through `onClose`.
class MenuBarPanel : public QObject {
public:
    // Whether other programs may capture the panel. Accepted for the family's interface; X11
    // has nothing that keeps a window out of screen captures, so it has no effect.
    enum class Sharing { none, readOnly, readWrite };

    // The panel takes `content`.
    MenuBarPanel(StatusItem& item, QWidget* content, platform::DesktopSwitches& desktops);
    ~MenuBarPanel() override;

    // Places and shows the panel, with the keyboard; again while shown, places it anew.
    void show(Sharing sharing = Sharing::none);
    // Hides the panel and calls `onClose`; nothing while hidden.
    void close();
    // What Escape does: closes the panel.
    void dismiss();
    // The content is about to bring another window forward on the user's behalf (a command run
    // from it activates that window's application), which takes the keyboard from the panel: that
    // loss of the keyboard leaves the panel open, and the panel takes the keyboard back. Forgotten
    // at the next loss of the keyboard and at every show and close.
    void handOffKeyboard() { handedOff_ = shown_; }
    // Nothing came forward after all (the content's command was refused): the next loss of the
    // keyboard closes the panel again.
    void keepKeyboard() { handedOff_ = false; }

    bool isShown() const { return shown_; }
    // The panel while it is shown.
    MenuWindow* shownPanel() { return shown_ ? &panel_ : nullptr; }
    MenuWindow& panel() { return panel_; }
    // Where the panel was last placed; nothing before the first show.
    const std::optional<MenuBarPlacement>& placement() const { return placement_; }
    bool observesDesktops() const { return desktopWatch_.active(); }

    std::function<void()> onClose;
    // The content's size: its fitting size, at least 100 × 60.
    std::function<QSize()> measure;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resignedKey();
    void keepEdge();
    // Sets the frame asked of the panel now on its window, as an overlay's is (see
    // OverlayPanel::placedFrameProperty).
    void publishFrame();

    QPointer<StatusItem> item_;
    platform::DesktopSwitches& desktops_;
    MenuWindow panel_;
    PanelMotion motion_;
    platform::Subscription desktopWatch_;
    std::optional<MenuBarPlacement> placement_;
    bool shown_ = false;
    std::uint64_t itemClicks_ = 0;
    bool handedOff_ = false;
    // The content's size the panel went back to after its window was made another size from
    // outside, and how many times it did for that size (see keepEdge).
    std::optional<QSize> restored_;
    int restores_ = 0;
    // Guards the callbacks that outlive a call.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace wendrix
