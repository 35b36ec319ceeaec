// The guide's first page: what the window manager does and what this program adds.
#include "fenro/app/shell/OnboardingView.h"
#include "fenro/app/shell/OnboardingPieces.h"

#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/glyphs/AppGlyph.h"
#include "fenro/app/glyphs/FenroIcon.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/words/Words.h"
#include "platform/qt/QtText.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

} // namespace

namespace onboarding {

namespace {

// One line of the welcome card: a symbol and a wrapping text, lit or quiet.
QWidget* line(const std::string& symbol, const QString& s, bool lit, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    // Top alignment keeps the 16 by 16 symbol beside the first line of a text that wraps to
    // several; centred, it would sink as the text grew.
    h->addWidget(lit ? SymbolText::accentMark(symbol, 12, wendrix::FontWeight::semibold, QSize(16, 16), row)
                     : SymbolText::mark(symbol, 12, wendrix::FontWeight::semibold, wendrix::Ink::tertiary(), QSize(16, 16), row),
                 0, Qt::AlignTop);
    // Stretch 1 gives the text the width the symbol leaves over, and that width decides where it
    // wraps.
    h->addWidget(new wendrix::InkText(s, wendrix::qFont(wendrix::Font::bodyText),
                                      lit ? wendrix::Ink::primary() : wendrix::Ink::secondary(), 0, row),
                 1);
    return row;
}

// The decorative fan over the welcome title: a soft accent glow behind two quiet glyphs tilted
// apart and the application's icon (else a lit glyph) in front.
class GlyphFan : public QWidget {
public:
    // The fixed height and least width bound what paintEvent can show: painting is clipped to the
    // widget, so larger glyphs or wider offsets there need larger numbers here. Hidden from
    // accessibility because the picture is decoration.
    explicit GlyphFan(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("onboarding.fan"));
        wendrix::KitAccessible::hide(this);
        setFixedHeight(110);
        setMinimumWidth(300);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const auto accent = wendrix::ViewEnvironment::accent(this);
        const QPointF c = QRectF(rect()).center();
        QColor top = wendrix::qColor(accent.top, look);
        QRadialGradient glow(c, 130, c);
        QColor inner = top;
        // Three tenths of the accent's own alpha, so an accent that is already translucent gives a
        // proportionally fainter glow.
        inner.setAlphaF(top.alphaF() * 0.3f);
        // Up to this first stop, 4 of the radius of 130, the gradient holds the inner colour; from
        // there it fades to nothing at the rim.
        glow.setColorAt(4.0 / 130, inner);
        glow.setColorAt(1, Qt::transparent);
        p.fillRect(QRectF(c.x() - 150, c.y() - 100, 300, 200), glow);
        // Draws one back glyph around its own centre: the origin is moved there first, so the
        // rotation turns it in place. Saving and restoring the painter keeps one glyph's shift,
        // turn and opacity from adding to the next one's or to the icon in front.
        const auto tilted = [&](Command command, double dx, double angle) {
            p.save();
            p.translate(c.x() + dx, c.y() + 10);
            p.rotate(angle);
            p.setOpacity(0.85);
            LayoutGlyph::paint(p, QRectF(-48, -32, 96, 64), LayoutGlyph::Face{command, false, std::nullopt}, accent, look);
            p.restore();
        };
        // A glyph turned by 10 degrees reaches about 53 sideways from its centre (48 cos 10 + 32
        // sin 10), so with the offset of 86 it ends near 139, inside the 150 that half the minimum
        // width leaves.
        tilted(Command::leftHalf, -86, -10);
        tilted(Command::rightTwoThirds, 86, 10);
        // In front, the application's own icon where the program carries it.
        if (FenroIcon::available()) {
            AppGlyph::paint(p, QRectF(c.x() - 44, c.y() - 44, 88, 88), accent, look);
            return;
        }
        LayoutGlyph::paint(p, QRectF(c.x() - 60, c.y() - 40, 120, 80), LayoutGlyph::Face{Command::leftTwoThirds, true, std::nullopt},
                           accent, look);
    }
};

// The welcome page's content, into `page`'s empty column.
void fillWelcome(QWidget* page, QVBoxLayout* v, const std::optional<std::string>& manager, const wendrix::Product& product) {
    // This stretch and the equal one at the end share the spare height, which centres the content
    // on the page.
    v->addStretch(1);
    v->addWidget(new GlyphFan(page));
    v->addSpacing(26);
    auto* t = title(qstr(Words::welcomeTitle()), page);
    t->setObjectName(QStringLiteral("onboarding.welcome.title"));
    v->addWidget(t);
    v->addSpacing(10);
    v->addWidget(lead(qstr(Words::welcomeLead()), page), 0, Qt::AlignHCenter);
    v->addSpacing(24);
    QBoxLayout* column = nullptr;
    // The card's inner layout comes back through `column`, null until this call; the label and
    // both lines go into it, and the card itself joins the page last.
    auto* c = card(page, QMargins(16, 16, 16, 16), column, 8);
    c->setObjectName(QStringLiteral("onboarding.welcome.card"));
    auto* label = new wendrix::SectionLabel(OnboardingView::welcomeTitle(manager), c);
    label->setObjectName(QStringLiteral("onboarding.welcome.managerTitle"));
    column->addWidget(label);
    auto* does = line("macwindow", OnboardingView::welcomeManager(manager, product), false, c);
    does->setObjectName(QStringLiteral("onboarding.welcome.manager"));
    column->addWidget(does);
    column->addWidget(line("plus.circle.fill", qstr(Words::welcomeAdds(product.name)), true, c));
    v->addWidget(c);
    v->addStretch(1);
}

} // namespace

} // namespace onboarding

void OnboardingView::rebuildWelcome() {
    // The cast is unchecked: the holder must already have a QVBoxLayout when this runs.
    auto* v = static_cast<QVBoxLayout*>(welcomeHolder_->layout());
    // fillWelcome only appends, so the earlier content has to go first or a rebuild would add a
    // second copy below it.
    onboarding::clearPage(v);
    // The layout adds no spacing of its own, so the gaps are just the 26, 10 and 24 that
    // fillWelcome puts in.
    v->setSpacing(0);
    onboarding::fillWelcome(welcomeHolder_, v, inputs_.manager, inputs_.product);
}

} // namespace fenro
