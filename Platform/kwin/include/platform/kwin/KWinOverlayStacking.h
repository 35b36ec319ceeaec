#pragma once

#include "platform/OverlayStacking.h"

#include <map>
#include <memory>
#include <string>

class QWindow;

namespace platform::kwin {

class KWinDesktop;

// Overlays in Plasma's Wayland session, where a window cannot place itself: the script in KWin
// places them (see KWinDesktop::placeOwnWindow). Qt's Wayland windows all have one native id, so
// the overlay named is not told apart: each call follows every shown window of the application
// that carries a "placedFrame" property (a QRect, the frame its panel was asked for; the
// window's own geometry does not say where it was asked to be there). Each gets a caption of its
// own (its title and a number) by which the script knows it, and from then on every frame asked
// of it and every new show is passed on. A window given such a frame for the first time (the tray
// icon's panel, which no overlay's owner raises) is followed from then on too; one that takes the
// keyboard keeps the activation KWin gives it. KWin keeps them above every window; KWin 5.27's scripts cannot stack a window directly below another, so `place` keeps the
// overlay above as `raise` does. KWin always composites there. Main thread.
class KWinOverlayStacking final : public OverlayStacking {
public:
    explicit KWinOverlayStacking(KWinDesktop& desktop);
    ~KWinOverlayStacking() override;
    KWinOverlayStacking(const KWinOverlayStacking&) = delete;
    KWinOverlayStacking& operator=(const KWinOverlayStacking&) = delete;

    void raise(Window overlay) override;
    void place(Window overlay, Window window, bool below) override;
    bool compositing() override { return true; }

    struct Follow;
    struct Newcomers;

private:
    // Follows `window` from now on (once), its frame passed on now.
    Follow& follow(QWindow* window);

    KWinDesktop& desktop_;
    std::map<QWindow*, std::unique_ptr<Follow>> followed_;
    int count_ = 0;
    std::unique_ptr<Newcomers> newcomers_;
};

} // namespace platform::kwin
