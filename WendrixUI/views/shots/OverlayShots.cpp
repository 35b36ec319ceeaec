// The kit's overlays: a menu-bar panel hanging under its status item, the notch panel on the top
// edge of a screen, and a selection dragged across two screens of different heights.

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/panels/MenuBarCard.h"
#include "wendrix/views/panels/MenuBarPlacement.h"
#include "wendrix/views/panels/NotchContainer.h"
#include "wendrix/views/panels/NotchGeometry.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/filetools/SelectionView.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>
#include <QPainterPath>

namespace wendrix::shots {

namespace {

QRect qRect(const Rect& r) { return QRect(int(r.x), int(r.y), int(r.width), int(r.height)); }

// A desktop: a gradient wallpaper with a top panel `bar` high holding a status item at `item`.
class Desktop : public QWidget {
public:
    Desktop(int bar, std::optional<QRect> item) : bar_(bar), item_(item) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient wall(0, 0, width(), height());
        wall.setColorAt(0, QColor(58, 96, 140));
        wall.setColorAt(1, QColor(150, 92, 120));
        p.fillRect(rect(), wall);
        if (bar_ > 0) p.fillRect(QRect(0, 0, width(), bar_), QColor(20, 20, 24, 230));
        if (item_) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 60));
            p.drawRoundedRect(QRectF(*item_), 4, 4);
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(*item_).adjusted(6, 6, -6, -6));
        }
    }

private:
    int bar_;
    std::optional<QRect> item_;
};

// The owner's content: a title and a line in the look's ink.
class MenuContent : public QWidget {
public:
    MenuContent() { setMinimumSize(240, 120); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(qColor(Ink::primary(), this));
        p.setFont(qFont(Font::heading));
        p.drawText(QPointF(22, 40), QStringLiteral("Fenro"));
        p.setPen(qColor(Ink::secondary(), this));
        p.setFont(qFont(Font::bodyText));
        p.drawText(QPointF(22, 64), QStringLiteral("Shortcuts are on"));
    }
};

std::unique_ptr<QWidget> menuBarPanel() {
    const QRect item(96, 0, 24, 24);
    auto desktop = std::make_unique<Desktop>(24, item);
    auto* card = new MenuBarCard(new MenuContent);
    card->setParent(desktop.get());
    const Rect screen(0, 0, 420, 260);
    const auto placement = MenuBarPlacement::place(Rect(item.x(), item.y(), item.width(), item.height()), Size{240, 120},
                                                   screen, Rect(0, 24, 420, 236));
    card->setGeometry(qRect(placement.frame));
    return desktop;
}

// The owner's content of a notch panel: a black tab with rounded lower corners.
class NotchTab : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tab;
        tab.addRoundedRect(QRectF(rect()).adjusted(0, -14, 0, 0), 14, 14);
        p.fillPath(tab, Qt::black);
        p.setPen(Qt::white);
        p.setFont(qFont(Font::control));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Left Half"));
    }
};

std::unique_ptr<QWidget> notchPanel() {
    auto desktop = std::make_unique<Desktop>(24, std::nullopt);
    const std::vector<platform::Screen> screens = {{{0, 0, 420, 160}, {0, 24, 420, 136}, 0, {}, "primary"}};
    const NotchGeometry geometry = NotchGeometry::measure(screens);
    auto* container = new NotchContainer(new NotchTab);
    container->setParent(desktop.get());
    container->setGeometry(qRect(geometry.panelFrame(Size{220, 40})));
    return desktop;
}

// Two screens side by side, the right one lower, with a selection across both.
std::unique_ptr<QWidget> selection() {
    auto desktop = std::make_unique<Desktop>(0, std::nullopt);
    const std::vector<QRect> screens = {QRect(0, 0, 300, 240), QRect(300, 0, 260, 180)};
    const QRectF picked(180, 70, 200, 90);
    for (const QRect& s : screens) {
        auto* view = new SelectionView;
        view->setParent(desktop.get());
        view->setGeometry(s);
        view->setLook({QColor(0, 122, 255), QString()});
        view->setSelection(picked.translated(-s.topLeft()));
    }
    return desktop;
}

// The hint before the drag begins, on the screen under the pointer.
std::unique_ptr<QWidget> hint() {
    auto desktop = std::make_unique<Desktop>(0, std::nullopt);
    auto* view = new SelectionView;
    view->setParent(desktop.get());
    view->setGeometry(0, 0, 420, 200);
    view->setLook({QColor(0, 122, 255), QStringLiteral("Drag over the area to capture")});
    view->setShowsHint(true);
    return desktop;
}

} // namespace

void addOverlayShots(ShotBook& book) {
    book.addInBothLooks("overlays.menuBarPanel", QSize(420, 260), menuBarPanel);
    book.add("overlays.notchPanel", QSize(420, 160), notchPanel);
    book.add("overlays.selectionAcrossScreens", QSize(560, 240), selection);
    book.add("overlays.selectionHint", QSize(420, 200), hint);
}

} // namespace wendrix::shots
