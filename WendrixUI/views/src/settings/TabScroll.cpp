/*
 * Shows one tab's content at its own height up to a limit taken from the screens, and beyond that
 * scrolls it with a fade at the bottom. New content, layout requests, viewport resizes, shows and
 * screen changes all lead to measure, which gets the numbers from TabScrollLayout and applies them
 * to the padding, the fade and the fixed height. The scroll area's own bar stays hidden but still
 * holds range and position, and the indicator laid over the content is kept in step with it.
 */
#include "wendrix/views/settings/TabScroll.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <cmath>

namespace wendrix {

namespace {

constexpr int indicatorWidth = 10;

// The scroll indicator: a thin capsule thumb over the content's trailing edge, so the content
// keeps its width whether it scrolls or not. It still drags and pages like a scroll bar.
class Indicator : public QScrollBar {
public:
    explicit Indicator(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
        setObjectName(QStringLiteral("tabScroll.indicator"));
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionSlider option;
        initStyleOption(&option);
        // The style derives the thumb from range, page step and value, so the capsule is drawn
        // where the scroll bar reacts to dragging.
        const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        if (thumb.isEmpty()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // If the style gives a thumb the full 10 wide, the capsule is 6 wide: 3 comes off the left
        // and 1 off the right.
        painter.fillPath(Painting::capsule(QRectF(thumb).adjusted(3, 2, -1, -2)), qColor(Ink::tertiary(), this));
    }
};

} // namespace

TabScroll::TabScroll(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabScroll"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("tabScroll.area"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The padded widget follows the viewport's width, so the content is laid out to fit instead of
    // scrolling sideways.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_);

    indicator_ = new Indicator(this);
    indicator_->hide();
    QScrollBar* bar = scroll_->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, indicator_, &QScrollBar::setRange);
    connect(bar, &QScrollBar::valueChanged, indicator_, &QScrollBar::setValue);
    // The two bars drive each other without a loop, because setValue emits nothing when the value
    // stays the same.
    connect(indicator_, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);

    padded_ = new QWidget;
    padded_->setObjectName(QStringLiteral("tabScroll.padded"));
    paddedLayout_ = new QVBoxLayout(padded_);
    paddedLayout_->setContentsMargins(0, 0, 0, 0);
    paddedLayout_->setSpacing(0);
    // The stretch takes up spare height below the content, which setContent inserts ahead of it at
    // index 0.
    paddedLayout_->addStretch(1);
    scroll_->setWidget(padded_);
    // The area lets what lies behind it show through.
    padded_->setAutoFillBackground(false);

    fade_ = new QGraphicsOpacityEffect(scroll_);
    fade_->setOpacity(1);
    fade_->setEnabled(false);
    scroll_->setGraphicsEffect(fade_);

    padded_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    followScreens();
    setFixedHeight(1);
}

// Takes over the new content by giving it a parent here, and disposes of the one before. Null
// leaves the area empty.
void TabScroll::setContent(QWidget* content) {
    if (content_) {
        content_->hide();
        paddedLayout_->removeWidget(content_);
        content_->setParent(nullptr);
        // Later: the old content may be the sender of what replaced it.
        content_->deleteLater();
    }
    content_ = content;
    if (content_) {
        content_->setParent(padded_);
        paddedLayout_->insertWidget(0, content_);
        content_->show();
    }
    measure();
}

double TabScroll::limit() const {
    // Heights supplied through setVisibleHeights replace those of the real screens.
    if (visibleHeights_) return TabScrollLayout::limit(visibleHeights_());
    std::vector<double> heights;
    for (const QScreen* screen : QGuiApplication::screens()) heights.push_back(screen->availableGeometry().height());
    return TabScrollLayout::limit(heights);
}

void TabScroll::setVisibleHeights(std::function<std::vector<double>()> heights) {
    visibleHeights_ = std::move(heights);
    measure();
}

void TabScroll::measure() {
    // Changing margins and height below can send events that call measure again; the flag stops
    // that re-entry.
    if (measuring_) return;
    measuring_ = true;
    const int width = scroll_->viewport()->width();
    const double measured = padded_->hasHeightForWidth() ? padded_->heightForWidth(width) : padded_->sizeHint().height();
    // The measured height still includes the bottom padding of the last pass, so that padding is
    // handed over along with it.
    layout_ = TabScrollLayout::fromMeasured(measured, layout_.padding, limit());
    paddedLayout_->setContentsMargins(0, 0, 0, int(layout_.padding));
    fade_->setEnabled(layout_.scrolls);
    // Rounded up, so a height of 240.3 becomes 241 and the last part of a pixel is not cut off.
    setFixedHeight(int(std::ceil(layout_.height)));
    placeIndicator();
    updateFade();
    measuring_ = false;
}

void TabScroll::placeIndicator() {
    indicator_->setGeometry(width() - indicatorWidth, 0, indicatorWidth, height());
    indicator_->setPageStep(scroll_->verticalScrollBar()->pageStep());
    indicator_->setSingleStep(scroll_->verticalScrollBar()->singleStep());
    indicator_->setVisible(layout_.scrolls);
    indicator_->raise();
}

void TabScroll::updateFade() {
    // Opaque down to the fading strip, then clear at the bottom edge.
    const double bottom = height();
    // The strip is at least 1 high, so the gradient keeps a direction when there is no fade. Above
    // its start the first colour carries on, which leaves the rest opaque.
    QLinearGradient mask(0, bottom - std::max(layout_.fade, 1.0), 0, bottom);
    mask.setColorAt(0, Qt::black);
    mask.setColorAt(1, Qt::transparent);
    fade_->setOpacityMask(mask);
}

bool TabScroll::eventFilter(QObject* watched, QEvent* event) {
    // The layout request tells of content that wants another size, the resize of a new width to
    // wrap to. Both events still go on to their receivers.
    if ((watched == padded_ && event->type() == QEvent::LayoutRequest) ||
        (watched == scroll_->viewport() && event->type() == QEvent::Resize))
        measure();
    return QWidget::eventFilter(watched, event);
}

void TabScroll::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeIndicator();
    updateFade();
}

void TabScroll::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    measure();
}

void TabScroll::followScreens() {
    const auto follow = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { measure(); });
    };
    for (QScreen* screen : QGuiApplication::screens()) follow(screen);
    // A screen plugged in later has to be followed as well, or changes to its available area would
    // go unnoticed.
    connect(qApp, &QGuiApplication::screenAdded, this, [this, follow](QScreen* screen) {
        follow(screen);
        measure();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { measure(); });
}

} // namespace wendrix
