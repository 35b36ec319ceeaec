// The toast over a window: a short note, a long refusal, the shelf's note of turning itself off and
// its refusal of a shelf command where no shelf runs, in both looks; as a compositing manager draws
// it (picom, say), and as it shows where none runs (the capsule alone, its window cut to it).

#include "NoCompositor.h"
#include "PaintDesk.h"
#include "fenro/app/overlays/ToastView.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>

#include <memory>

namespace fenro::shots {

using platform::qt::qstr;

namespace {

// A window on a wallpaper, with the toast centred on it.
class ToastStage : public QWidget {
public:
    explicit ToastStage(ToastView* toast, bool composited = true) : toast_(toast), composited_(composited) {
        toast->setParent(this);
        wendrix::ViewEnvironment::setAccent(toast, wendrix::Accent(wendrix::AccentPair::fenro()));
        toast->setCut(!composited);
        if (!composited) toast->hide();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const QSize size = toast_->sizeHint();
        toast_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintDesk(p, rect(), rect().adjusted(30, 24, -30, -24));
        if (!composited_) paintWithoutCompositor(p, *toast_, ToastView::capsuleShape(toast_->size()), toast_->pos());
    }

private:
    ToastView* toast_;
    bool composited_;
};

auto toast(const char* text, const char* symbol, bool composited = true) {
    return [text, symbol, composited] {
        return std::make_unique<ToastStage>(new ToastView(QString::fromUtf8(text), symbol), composited);
    };
}

} // namespace

void addToastShots(wendrix::ShotBook& book) {
    book.addInBothLooks("toast.short", QSize(360, 200), toast("Left Half", "arrow.down.right.and.arrow.up.left"));
    book.addInBothLooks("toast.short.noCompositor", QSize(360, 200), toast("Left Half", "arrow.down.right.and.arrow.up.left", false));
    book.addInBothLooks("toast.long", QSize(620, 200),
                        toast("Firefox cannot be moved while it is in full screen", "exclamationmark.circle"));
    book.addInBothLooks("toast.shelfOff", QSize(800, 200), [] {
        return std::make_unique<ToastStage>(
            new ToastView(qstr(Words::shelfNoteManagerRefuses()), "rectangle.split.3x1"));
    });
    book.addInBothLooks("toast.noShelf", QSize(440, 200), [] {
        return std::make_unique<ToastStage>(new ToastView(qstr(Words::shelfNoteNoShelf()), "rectangle.split.3x1"));
    });
}

} // namespace fenro::shots
