#pragma once

#include "platform/OverlayStacking.h"
#include "platform/Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
// keyboard keeps the activation KWin gives it. KWin keeps them above every window; KWin 5.27's
// scripts cannot stack a window directly below another, so `place` keeps the overlay above as
// `raise` does. KWin always composites there.
//
// KWin shows a new window at a place of its own choosing until the script places it, and the
// script hears of the frame asked only at its next question for requests, which a busy main
// thread answers late. `whenPlaced` answers once the script has told of each shown overlay's
// placement by the request of its present show (not a request of an earlier show that the script
// carried out late, on the old window or on the new one); the native id does not tell the
// overlays apart, so it waits for every shown one whose placement is yet to come. Main thread.
class KWinOverlayStacking final : public OverlayStacking {
public:
    explicit KWinOverlayStacking(KWinDesktop& desktop);
    ~KWinOverlayStacking() override;
    KWinOverlayStacking(const KWinOverlayStacking&) = delete;
    KWinOverlayStacking& operator=(const KWinOverlayStacking&) = delete;

    void raise(Window overlay) override;
    void place(Window overlay, Window window, bool below) override;
    bool compositing() override { return true; }
    void whenPlaced(Window overlay, std::function<void()> placed) override;

    struct Follow;
    struct Newcomers;

private:
    // Follows `window` from now on (once), its frame passed on now.
    Follow& follow(QWindow* window);
    // The script placed the window captioned `caption` by the request numbered `request`.
    void placed(const std::string& caption, std::uint64_t request);
    // Answers the waits whose overlays are all placed, or whose shows ended.
    void settle();

    // A `whenPlaced` under way: each overlay it waits for, with the request of its show and
    // that show's number.
    struct Unplaced {
        QWindow* window;
        std::uint64_t request;
        std::uint64_t show;
    };
    struct Wait {
        std::vector<Unplaced> windows;
        std::function<void()> placed;
    };

    KWinDesktop& desktop_;
    std::map<QWindow*, std::unique_ptr<Follow>> followed_;
    int count_ = 0;
    // Shows of the followed windows, numbered.
    std::uint64_t shows_ = 0;
    std::unique_ptr<Newcomers> newcomers_;
    std::vector<Wait> waits_;
    Subscription placedNotices_;
};

} // namespace platform::kwin
