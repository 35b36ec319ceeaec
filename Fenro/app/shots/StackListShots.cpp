// The stack list at a window's corner: two windows of one application, and four windows of
// three applications, one of which has no icon; as a compositing manager draws it (picom, say), and
// as it shows where none runs (the card alone, its window cut to it).

#include "NoCompositor.h"
#include "PaintDesk.h"
#include "fenro/app/overlays/StackListView.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <memory>
#include <vector>

namespace fenro::shots {

namespace {

QImage stackIcon(QColor colour) { return galleryIcon(colour); }

// A window on a wallpaper with the list 6 points right of and below its top-left corner.
class StackStage : public QWidget {
public:
    StackStage(std::vector<StackListView::Item> items, bool composited) : composited_(composited) {
        view_ = new StackListView(std::move(items), [](std::size_t) {}, this);
        wendrix::ViewEnvironment::setAccent(view_, wendrix::Accent(wendrix::AccentPair::fenro()));
        view_->setCut(!composited);
        if (!composited) view_->hide();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        view_->setGeometry(QRect(window().topLeft() + QPoint(6, 6) - QPoint(StackListView::margin, StackListView::margin),
                                 view_->sizeHint()));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintDesk(p, rect(), window());
        if (!composited_) paintWithoutCompositor(p, *view_, StackListView::cardShape(view_->size()), view_->pos());
    }

private:
    bool composited_;
    QRect window() const { return rect().adjusted(30, 24, -30, -24); }
    StackListView* view_ = nullptr;
};

auto list(std::vector<StackListView::Item> items, bool composited = true) {
    return [items, composited] { return std::make_unique<StackStage>(items, composited); };
}

} // namespace

void addStackListShots(wendrix::ShotBook& book) {
    book.addInBothLooks("stackList.two", QSize(360, 220),
                        list({{QStringLiteral("Text Editor 1"), stackIcon(QColor(70, 130, 210))},
                              {QStringLiteral("Text Editor 2"), stackIcon(QColor(70, 130, 210))}}));
    book.addInBothLooks("stackList.four", QSize(360, 280),
                        list({{QStringLiteral("Files"), stackIcon(QColor(120, 160, 90))},
                              {QStringLiteral("Terminal 1"), stackIcon(QColor(60, 60, 70))},
                              {QStringLiteral("?"), std::nullopt},
                              {QStringLiteral("Terminal 2"), stackIcon(QColor(60, 60, 70))}}));
    book.addInBothLooks("stackList.two.noCompositor", QSize(360, 220),
                        list({{QStringLiteral("Text Editor 1"), stackIcon(QColor(70, 130, 210))},
                              {QStringLiteral("Text Editor 2"), stackIcon(QColor(70, 130, 210))}},
                             false));
}

} // namespace fenro::shots
