/*
 * Paints the round badge of a notice according to its outcome. With a symbol, paintEvent draws a
 * disc and the glyph; without one, a CheckDraw child provides the picture and paintEvent just
 * colours the shadow. A BadgeRing lies over either form.
 */
#include "wendrix/views/notices/NoticeBadge.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/notices/BadgeRing.h"
#include "wendrix/views/motion/CheckDraw.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ShadowEffect.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

namespace wendrix {

NoticeBadge::NoticeBadge(NoticeOutcome outcome, const std::optional<std::string>& symbol, QWidget* parent)
    : QWidget(parent), outcome_(outcome), symbol_(symbolFor(outcome, symbol)) {
    setObjectName(QStringLiteral("noticeCard.badge"));
    setFixedSize(int(side), int(side));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    KitAccessible::describe(this, QAccessible::NoRole);
    if (!symbol_) {
        check_ = new CheckDraw(side, this);
        check_->setObjectName(QStringLiteral("noticeCard.check"));
    }
    auto* ring = new BadgeRing(outlineOpacity(outcome), this);
    ring->setObjectName(QStringLiteral("noticeCard.badgeRing"));
    ring->setGeometry(rect());
    // Raised so that the ring stays above the check, which is a sibling in the same place.
    ring->raise();
    new ShadowEffect(this, 6, QPointF(0, 2));
}

// The caller's symbol counts for done alone, and leaving it out there is what brings the check.
// The other two outcomes have fixed glyphs and drop whatever symbol was passed.
std::optional<std::string> NoticeBadge::symbolFor(NoticeOutcome outcome, const std::optional<std::string>& symbol) {
    switch (outcome) {
    case NoticeOutcome::done: return symbol;
    case NoticeOutcome::failed: return "exclamationmark.triangle.fill";
    case NoticeOutcome::locked: return "lock.fill";
    }
    return std::nullopt;
}

double NoticeBadge::outlineOpacity(NoticeOutcome outcome) { return outcome == NoticeOutcome::done ? 0.3 : 0.1; }

double NoticeBadge::shadowOpacity(NoticeOutcome outcome) { return outcome == NoticeOutcome::done ? 0.35 : 0; }

void NoticeBadge::paintEvent(QPaintEvent*) {
    const Appearance look = ViewEnvironment::appearance(this);
    const Accent accent = ViewEnvironment::accent(this);
    // The colour follows the appearance and accent, so it is set at each paint. This comes before
    // the early return because a badge with a check needs its shadow too. For outcomes other than
    // done the opacity is 0, which hides the shadow.
    if (auto* shadow = dynamic_cast<ShadowEffect*>(graphicsEffect()))
        shadow->setShadowColor(accent.top.in(look).withOpacity(shadowOpacity(outcome_)));
    if (!symbol_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    const bool done = outcome_ == NoticeOutcome::done;
    if (done) Painting::fillGradient(painter, circle, accent.gradient(), look);
    else painter.fillPath(circle, qColor(Surface::fill(), look));
    // A 14-point glyph.
    const QRectF glyph(side / 2 - 8, side / 2 - 8, 16, 16);
    SymbolPainter::paint(painter, *symbol_, glyph, qColor(done ? Ink::onAccent() : Ink::secondary(), look), FontWeight::semibold);
}

} // namespace wendrix
