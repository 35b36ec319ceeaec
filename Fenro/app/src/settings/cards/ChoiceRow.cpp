/*
 * A button row with a painted round mark, a title and a detail that shows only while the row is
 * chosen. A click just runs action_; the look changes when setOn() is called, which updates on_
 * and lets follow() bring the detail and the accessible state into line.
 */
#include "fenro/app/settings/cards/ChoiceRow.h"

#include "fenro/app/settings/cards/RowTitle.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "fenro/app/controls/SidebarHighlight.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>

namespace fenro {

namespace {
constexpr int padX = 8;
constexpr int padY = 5;
constexpr int choiceSpacing = 10;
} // namespace

ChoiceRow::ChoiceRow(const QString& title, std::optional<QString> detail, bool on, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), on_(on), action_(std::move(action)) {
    setObjectName(QStringLiteral("choiceRow"));
    setText(title);
    setCheckable(true);
    // Qt keeps its own checked state for a checkable button, but painting and the detail go by
    // on_.
    setChecked(on);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    // The left margin reserves room for the mark, which is painted and not part of the layout: 8
    // before it, its own size, then 10 before the title.
    row->setContentsMargins(padX + int(markSize) + choiceSpacing, padY, padX, padY);
    row->setSpacing(0);
    title_ = new RowTitle(title, detail, this);
    // Mouse events pass through the title to the button, so a click on the text counts as a click
    // on the row.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title_, 1);
    // One element for assistive technologies: the row reads its title, its detail and whether
    // it is the chosen one; the texts inside are not read again.
    wendrix::KitAccessible::describe(this, QAccessible::Button);
    wendrix::KitAccessible::hide(title_);
    detail_ = detail.value_or(QString());
    // Must come after title_ and detail_ are set, as follow() reads both.
    follow();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) action_();
    });
}

void ChoiceRow::setOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    setChecked(on);
    follow();
    // Showing or hiding the detail can change the row's height, so the parent layout has to
    // measure again.
    updateGeometry();
    update();
}

void ChoiceRow::follow() {
    if (auto* d = title_->detailText()) d->setVisible(on_);
    // The description is emptied along with the hidden detail, so assistive technologies do not
    // read text that is not on screen.
    setAccessibleDescription(on_ ? detail_ : QString());
    wendrix::KitAccessible::setSelected(this, on_);
}

QRectF ChoiceRow::markRect() const { return QRectF(padX, padY + 1, markSize, markSize); }

void ChoiceRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const auto accent = wendrix::ViewEnvironment::accent(this);
    SidebarHighlight::paint(p, QRectF(rect()), on_, accent, look);
    const QRectF mark = markRect();
    const QPainterPath circle = wendrix::Painting::roundedRect(mark, markSize / 2);
    if (on_) {
        p.fillPath(circle, Qt::white);
        // The ring is drawn inside the circle with a width of 5, so the white centre is 10
        // narrower than the mark. An unchosen mark gets a thin outline of 1.5 instead.
        wendrix::Painting::strokeInside(p, mark, markSize / 2, wendrix::qColor(accent.top, look), 5);
    } else {
        p.fillPath(circle, wendrix::qColor(wendrix::Surface::fill(), look));
        wendrix::Painting::strokeInside(p, mark, markSize / 2, wendrix::qColor(wendrix::Surface::stroke(), look), 1.5);
    }
}

} // namespace fenro
