/*
 * Draws one strip of tabs with an underline that glides to the front tab. A change of the state's
 * items calls refresh, which matches the tab buttons to the items by position, lays them out and
 * starts or ends a glide. The strip paints the background and the underline, and the buttons paint
 * icon and label over them. Clicks only report a key through select_; the front tab changes when
 * new items arrive.
 */
#include "fenro/app/shelf/ShelfTabsView.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace fenro {

using platform::qt::qstr;

namespace {

QFont labelFont(bool front) {
    return wendrix::qFont(wendrix::FontToken{11, front ? wendrix::FontWeight::semibold : wendrix::FontWeight::medium, false});
}

} // namespace

// One tab: the icon and the label, centred; the whole tab takes clicks. Reads as a button, checked
// for the front window's tab.
class ShelfTabsView::Tab : public QAbstractButton {
public:
    Tab(ShelfTabsView& strip) : QAbstractButton(&strip), strip_(strip) {
        setCheckable(true);
        // Clicking a tab leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
    }

    void setItem(const ShelfTabRow::Item& item) {
        item_ = item;
        setObjectName(QStringLiteral("shelfTabs.tab.%1").arg(item.key));
        const QString label = qstr(item.label);
        setText(label);
        setAccessibleName(label);
        setChecked(item.front);
        update();
    }
    const ShelfTabRow::Item& item() const { return item_; }

protected:
    // The front flag follows the shelf, not the click.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box = QRectF(rect()).adjusted(contentInset, 0, -contentInset, 0);
        if (box.width() <= 0) return;
        const QFont font = labelFont(item_.front);
        const QFontMetricsF metrics(font);
        const auto image = strip_.icon_ ? strip_.icon_(item_.app) : std::nullopt;
        const double iconWidth = image ? iconSide + iconGap : 0;
        // The label is cut to the room left beside the icon, measured in the same font it is drawn
        // with.
        const QString label = shownName(text(), font, std::max(0.0, box.width() - iconWidth));
        const double textWidth = metrics.horizontalAdvance(label);
        // Centres icon and label as one block: in a box 100 wide, 20 for icon and gap and 40 of
        // text leave 40, so the block starts 20 in. When nothing is left over it starts at the
        // left edge.
        double x = box.left() + std::max(0.0, (box.width() - iconWidth - textWidth) / 2);
        if (image) {
            p.drawImage(QRectF(x, box.center().y() - iconSide / 2, iconSide, iconSide), *image);
            x += iconWidth;
        }
        p.setFont(font);
        p.setPen(wendrix::qColor(item_.front ? wendrix::Ink::primary() : wendrix::Ink::secondary(), this));
        p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   label);
    }

private:
    ShelfTabsView& strip_;
    ShelfTabRow::Item item_;
};

ShelfTabsView::ShelfTabsView(ShelfTabsState& state, Select select, ShelfMapView::Icon icon, QWidget* parent)
    : QWidget(parent), state_(state), select_(std::move(select)), icon_(std::move(icon)) {
    setObjectName(QStringLiteral("shelfTabs"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The state may outlive the view, so the observer checks that the view still exists.
    QPointer<ShelfTabsView> self(this);
    state_.observe([self] {
        if (self) self->refresh();
    });
    refresh();
}

// Splits the width left after padding and gaps evenly. Were padX 4 and spacing 2, three tabs in a
// width of 102 would share 102 - 8 - 4 = 90, each 30 wide, starting at 4, 36 and 68. A strip too
// narrow gives widths of zero, not negative ones.
std::vector<QRectF> ShelfTabsView::tabRects(QSizeF size, std::size_t count) {
    std::vector<QRectF> out;
    // Returns before count - 1, which would wrap round for an unsigned zero.
    if (count == 0) return out;
    const double inner = size.width() - 2 * padX - spacing * static_cast<double>(count - 1);
    const double w = std::max(0.0, inner / static_cast<double>(count));
    for (std::size_t i = 0; i < count; ++i)
        out.emplace_back(padX + static_cast<double>(i) * (w + spacing), padY, w, std::max(0.0, size.height() - 2 * padY));
    return out;
}

// The bar sits on the tab's bottom edge, inside it, and shrinks to nothing when the tab is
// narrower than both insets.
QRectF ShelfTabsView::underline(const QRectF& tab) {
    return QRectF(tab.left() + underlineInset, tab.bottom() - underlineHeight, std::max(0.0, tab.width() - 2 * underlineInset),
                  underlineHeight);
}

QString ShelfTabsView::shownName(const QString& name, const QFont& font, double width) {
    return QFontMetricsF(font).elidedText(name, Qt::ElideRight, width);
}

std::vector<QAbstractButton*> ShelfTabsView::tabs() const { return {tabs_.begin(), tabs_.end()}; }

// Buttons belong to positions, not to keys: button i shows item i, and only a change in the number
// of items makes or removes buttons, at the end.
void ShelfTabsView::refresh() {
    const auto& items = state_.items();
    while (tabs_.size() > items.size()) {
        // Later: a tab may be the one whose click brought this change.
        Tab* gone = tabs_.back();
        tabs_.pop_back();
        gone->hide();
        gone->deleteLater();
    }
    while (tabs_.size() < items.size()) {
        auto* tab = new Tab(*this);
        QPointer<ShelfTabsView> self(this);
        connect(tab, &QAbstractButton::clicked, this, [self, tab] {
            if (!self) return;
            // Read at the click, since a refresh may have given this button another item after it
            // was connected.
            const int key = tab->item().key;
            // Copied: the call may change the strip.
            const Select select = self->select_;
            if (select) select(key);
        });
        tab->show();
        tabs_.push_back(tab);
    }
    std::optional<int> front;
    for (std::size_t i = 0; i < items.size(); ++i) {
        tabs_[i]->setItem(items[i]);
        // Should several items be marked front, the first one gets the underline.
        if (items[i].front && !front) front = static_cast<int>(i);
    }
    layOut();
    if (front != front_) {
        // A new number makes the steps of a glide still running return without effect, so two
        // glides cannot both move at_.
        ++glide_;
        const std::uint64_t glide = glide_;
        // Gliding needs a front tab, a position to start from and a visible strip; otherwise the
        // underline jumps, or goes away when no tab is front. A glide cut short hands its current
        // position to the next, so the bar does not leap.
        if (front && at_ && isVisible()) {
            QPointer<ShelfTabsView> self(this);
            wendrix::Animator::shared().start(
                wendrix::Motion::springAnimation(wendrix::ViewEnvironment::reduceMotion(this)), *at_, double(*front),
                [self, glide](double v) {
                    if (!self || self->glide_ != glide) return;
                    self->at_ = v;
                    self->update();
                });
        } else {
            at_ = front ? std::optional<double>(*front) : std::nullopt;
        }
        front_ = front;
    }
    update();
}

void ShelfTabsView::layOut() {
    const auto rects = tabRects(QSizeF(size()), tabs_.size());
    // Rounded outwards to whole pixels, so a button can reach slightly beyond the exact rectangle
    // the underline is drawn from.
    for (std::size_t i = 0; i < tabs_.size() && i < rects.size(); ++i) tabs_[i]->setGeometry(rects[i].toAlignedRect());
}

void ShelfTabsView::resizeEvent(QResizeEvent* event) {
    layOut();
    QWidget::resizeEvent(event);
}

void ShelfTabsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF box(rect());
    // The material's opaque stand-in.
    p.fillPath(wendrix::Painting::roundedRect(box, radius), wendrix::qColor(wendrix::Surface::windowTop(), look));
    wendrix::Painting::strokeInside(p, box, radius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    // With no tabs, rects.size() - 1 below would wrap round.
    if (!at_ || tabs_.empty()) return;
    const auto rects = tabRects(box.size(), tabs_.size());
    // at_ counts in tabs and may be fractional. A spring can swing past either end, and tabs may
    // go while a glide runs, so it is held within the present ones.
    const double at = std::clamp(*at_, 0.0, double(rects.size() - 1));
    const auto lower = static_cast<std::size_t>(std::floor(at));
    const std::size_t upper = std::min(lower + 1, rects.size() - 1);
    const double t = at - static_cast<double>(lower);
    const QRectF a = underline(rects[lower]), b = underline(rects[upper]);
    // Blends left edge and width between two neighbours: at 1.25 the bar is a quarter of the way
    // from tab 1 to tab 2. On the last tab both neighbours are the same and t is 0.
    const QRectF bar(a.left() + (b.left() - a.left()) * t, a.top(), a.width() + (b.width() - a.width()) * t, a.height());
    p.fillPath(wendrix::Painting::capsule(bar), wendrix::qColor(wendrix::ViewEnvironment::accent(this).top, look));
}

} // namespace fenro
