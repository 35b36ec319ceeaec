// The guide's second page: the desktop check, followed live.
#include "fenro/app/shell/OnboardingView.h"
#include "fenro/app/shell/OnboardingPieces.h"

#include "fenro/app/controls/SymbolText.h"
#include "fenro/words/Words.h"
#include "platform/qt/QtText.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

} // namespace

namespace onboarding {

namespace {

// One line of the desktop check: a mark (a tick when met, a warning sign when not), a title and
// a wrapping detail.
QWidget* checkRow(const QString& name, bool met, const QString& heading, const QString& detail, QWidget* parent) {
    // The names are built from one stem, so a row's state can be read from its mark:
    // "onboarding.check.manager" holds either "onboarding.check.manager.met" or
    // "onboarding.check.manager.missing".
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto* mark = SymbolText::accentMark(met ? "checkmark.circle.fill" : "exclamationmark.triangle.fill", 15, wendrix::FontWeight::semibold,
                                        QSize(18, 18), row);
    mark->setObjectName(name + (met ? QStringLiteral(".met") : QStringLiteral(".missing")));
    // Aligned to the top, the mark stays beside the title when the detail wraps over several
    // lines.
    h->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(3);
    texts->addWidget(new wendrix::InkText(heading, wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 0, row));
    auto* said = new wendrix::InkText(detail, wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0, row);
    said->setObjectName(name + QStringLiteral(".detail"));
    texts->addWidget(said);
    // The stretch gives the texts all the width the mark leaves, which is the width the detail
    // wraps in.
    h->addLayout(texts, 1);
    return row;
}

// The accent disc over the access page, with the check's symbol on it; only painted.
class AccentBadge : public QWidget {
public:
    static constexpr double side = 60;
    AccentBadge(std::string symbol, QWidget* parent) : QWidget(parent), symbol_(std::move(symbol)) {
        wendrix::KitAccessible::hide(this);
        // Room for the shadow below the disc.
        setFixedSize(int(side) + 16, int(side) + 12);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Appearance and accent are looked up at each paint and not stored, so a repaint is enough
        // to follow a change of either.
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const auto accent = wendrix::ViewEnvironment::accent(this);
        // The widget is 76 wide and 72 high, so the disc starts at x = (76 - 60) / 2 = 8 and y =
        // 2. That leaves 8 on each side and 10 below for the shadow.
        const QRectF disc((width() - side) / 2, 2, side, side);
        QPainterPath circle;
        circle.addEllipse(disc);
        // The layers go from back to front: the shadow, the gradient that covers its middle, a
        // thin light rim and last the symbol. Drawn later, the shadow would darken the disc.
        wendrix::Painting::drawShadow(p, circle, wendrix::qColor(accent.top.in(look).withOpacity(0.35)), 8, QPointF(0, 2));
        wendrix::Painting::fillGradient(p, circle, accent.gradient(), look);
        wendrix::Painting::strokeInside(p, disc, side / 2, wendrix::qColor(wendrix::Color{1, 1, 1, 0.3}), 1);
        const double mark = 26;
        // Half the mark's size is taken off the centre on both axes: with the centre at (38, 32)
        // the 26 wide square starts at (25, 19).
        wendrix::SymbolPainter::paint(p, symbol_, QRectF(disc.center().x() - mark / 2, disc.center().y() - mark / 2, mark, mark),
                                      wendrix::qColor(wendrix::Ink::onAccent(), look), wendrix::FontWeight::semibold);
    }

private:
    std::string symbol_;
};

} // namespace

} // namespace onboarding

// Throws the whole page away and builds it again from inputs_. It runs in the constructor and
// again when the access, the manager, the taken keys or the keyboard layout change, so no pointer
// to a widget made here may be kept beyond the next call.
void OnboardingView::rebuildAccess() {
    auto* layout = accessHolder_->layout();
    onboarding::clearPage(layout);
    // The content sits in a page widget of its own inside the holder, so the minimum height set at
    // the end belongs to the content and goes away with it at the next rebuild.
    auto* page = new QWidget(accessHolder_);
    page->setObjectName(QStringLiteral("onboarding.check"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // This stretch and the one after the card share the spare height equally, which keeps the
    // content in the middle while it is shorter than the page.
    v->addStretch(1);
    v->addWidget(new onboarding::AccentBadge("rectangle.split.2x1.fill", page), 0, Qt::AlignHCenter);
    v->addSpacing(16);
    auto* t = onboarding::title(accessTitle(inputs_.product), page);
    t->setObjectName(QStringLiteral("onboarding.check.title"));
    v->addWidget(t);
    v->addSpacing(8);
    auto* why = onboarding::lead(accessWhy(inputs_.accessAgain, inputs_.product), page);
    why->setObjectName(QStringLiteral("onboarding.check.why"));
    v->addWidget(why, 0, Qt::AlignHCenter);
    v->addSpacing(24);

    // The desktop check, followed live: the window manager, then (once it moves windows) the keys.
    QBoxLayout* column = nullptr;
    // card points column at the new card's own layout, so it has to run before the first row is
    // added.
    auto* checks = onboarding::card(page, QMargins(16, 14, 16, 14), column, 12);
    column->addWidget(onboarding::checkRow(QStringLiteral("onboarding.check.manager"), inputs_.granted, qstr(Words::accessCheckManager()),
                               checkManager(inputs_.granted, inputs_.manager, inputs_.product), checks));
    // The row about keys appears only once access is granted. It counts as met when no keys are
    // taken; otherwise its detail lists them.
    if (inputs_.granted)
        column->addWidget(onboarding::checkRow(QStringLiteral("onboarding.check.keys"), inputs_.taken.empty(), qstr(Words::accessCheckKeys()),
                                   checkKeys(inputs_.taken, inputs_.product, keys_), checks));
    v->addWidget(checks);
    v->addStretch(1);
    layout->addWidget(page);
    // Never squeezed below the height its texts need at the page's width: the page scrolls instead.
    if (QLayout* box = page->layout(); box && box->hasHeightForWidth())
        page->setMinimumHeight(box->heightForWidth(width - 2 * onboarding::pageInset));
}

} // namespace fenro
