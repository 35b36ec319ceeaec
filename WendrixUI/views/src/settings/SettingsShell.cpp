#include "wendrix/views/settings/SettingsShell.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/settings/TabScroll.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace wendrix {

namespace {

constexpr int sideMargin = 18;
constexpr int iconSide = 24;

// The header: the icon place, the name, a flexible space of at least 12 and the tab chips, in a
// 30-point row with 8 points above and 16 below. The window manager draws the window's buttons in
// its own title bar, so nothing is kept free at the leading edge beyond the page's margin. The
// header paints the application's window icon into the icon place itself: the icon is decoration,
// not an element of its own for assistive technologies.
class Header : public QWidget {
public:
    Header(InkText* name, ChipRow* chips, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("settingsShell.header"));
        setFixedHeight(8 + 30 + 16);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(sideMargin, 8, sideMargin, 16);
        row->setSpacing(8);
        // A place holds no spacing of its own: the icon's takes the 8 after it, the flexible
        // space its 12 and the 8 before it.
        icon_ = new QSpacerItem(iconSide + 8, iconSide, QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addItem(icon_);
        row->addWidget(name, 0, Qt::AlignVCenter);
        row->addSpacerItem(new QSpacerItem(8 + 12, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        row->addWidget(chips, 0, Qt::AlignVCenter);
    }

    QRect iconRect() const {
        const QRect place = icon_->geometry();
        return QRect(place.left(), place.top() + (place.height() - iconSide) / 2, iconSide, iconSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QIcon icon = QGuiApplication::windowIcon();
        if (icon.isNull()) return;
        QPainter painter(this);
        icon.paint(&painter, iconRect());
    }

private:
    QSpacerItem* icon_;
};

} // namespace

void SettingsShell::build(const QString& name, ChipRow* chips, double width) {
    setObjectName(QStringLiteral("settingsShell"));
    ViewEnvironment::setSettingsGlass(this, true);
    name_ = new InkText(name, qFont(Font::heading), Ink::primary(), 1);
    name_->setObjectName(QStringLiteral("settingsShell.name"));
    name_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    chips_ = chips;
    chips_->setObjectName(QStringLiteral("settingsShell.tabs"));
    header_ = new Header(name_, chips_, this);
    tabScroll_ = new TabScroll(this);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 18);
    page->setSpacing(0);
    page->addWidget(header_);
    page->addWidget(tabScroll_, 0, Qt::AlignTop);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedWidth(int(std::round(width)));
    showSelection();
}

QRectF SettingsShell::iconRect() const {
    return QRectF(static_cast<const Header*>(header_)->iconRect()).translated(header_->pos());
}

void SettingsShell::showSelection() {
    const int index = selected_();
    if (index == shown_) return;
    shown_ = index;
    page_ = index < 0 ? nullptr : makePage_();
    QWidget* tab = nullptr;
    if (page_) {
        // The page with the page margin at either side; a new one for every tab, so nothing of the
        // tab before stays.
        tab = new QWidget;
        tab->setObjectName(QStringLiteral("settingsShell.tab"));
        auto* sides = new QHBoxLayout(tab);
        sides->setContentsMargins(sideMargin, 0, sideMargin, 0);
        sides->addWidget(page_);
    }
    tabScroll_->setContent(tab);
    fitHeight();
}

void SettingsShell::fitHeight() { setFixedHeight(layout()->sizeHint().height()); }

bool SettingsShell::event(QEvent* event) {
    const bool handled = Backdrop::event(event);
    // The tab area took another height.
    if (event->type() == QEvent::LayoutRequest) fitHeight();
    if (event->type() == QEvent::ApplicationWindowIconChange) header_->update();
    return handled;
}

} // namespace wendrix
