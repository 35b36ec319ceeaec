// The stack list at a window's corner: two windows of one application, and four windows of
// three applications, one of which has no icon.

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
    explicit StackStage(std::vector<StackListView::Item> items) {
        view_ = new StackListView(std::move(items), [](std::size_t) {}, this);
        wendrix::ViewEnvironment::setAccent(view_, wendrix::Accent(wendrix::AccentPair::fenro()));
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        view_->setGeometry(QRect(window().topLeft() + QPoint(6, 6) - QPoint(StackListView::margin, StackListView::margin),
                                 view_->sizeHint()));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintDesk(p, rect(), window());
    }

private:
    QRect window() const { return rect().adjusted(30, 24, -30, -24); }
    StackListView* view_ = nullptr;
};

auto list(std::vector<StackListView::Item> items) {
    return [items] { return std::make_unique<StackStage>(items); };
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
}

} // namespace fenro::shots
