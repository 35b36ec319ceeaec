// The design tokens on one sheet: every ink and surface colour, the application's accent gradient,
// the named fonts, the kit's symbols and the danger label.

#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Radius.h"
#include "wendrix/tokens/Shadow.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/DangerIconLabel.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <utility>
#include <vector>

namespace wendrix::shots {

namespace {

// Nearly everything is painted by hand at fixed coordinates meant for a 480 by 600 sheet: swatches
// at the top, the sample card below them, the font list down the left side, and the symbols with
// the danger label to the right of it. Moving one block means checking its neighbours, since no
// layout keeps them apart.
class TokenSheet : public QWidget {
public:
    TokenSheet() {
        // The accent is stored in the widget's environment and read back in paintEvent(), so the
        // sheet takes it by the same route as other views.
        ViewEnvironment::setAccent(this, Accent(AccentPair::fenro()));
        auto* danger = new DangerIconLabel("minus", QStringLiteral("Delete layout"), this);
        danger->setObjectName(QStringLiteral("tokens.danger"));
        // Without a layout nothing would size this child, so it gets its own size hint, placed
        // under the row of symbols, which ends at y = 298.
        danger->setGeometry(QRect(QPoint(300, 318), danger->sizeHint()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Appearance look = ViewEnvironment::appearance(this);
        p.fillRect(rect(), qGradient({Surface::windowTop(), Surface::windowBottom()}, rect(), look));

        // The table holds pointers to the dynamic colours rather than finished ones, so each is
        // resolved for the current look only when its swatch is filled.
        const std::vector<std::pair<const char*, const DynamicColor*>> swatches{
            {"primary", &Ink::primary()},       {"secondary", &Ink::secondary()}, {"tertiary", &Ink::tertiary()},
            {"onAccent", &Ink::onAccent()},     {"danger", &Ink::danger()},       {"onDanger", &Ink::onDanger()},
            {"card", &Surface::card()},         {"cardStroke", &Surface::cardStroke()},
            {"hairline", &Surface::hairline()}, {"fill", &Surface::fill()},       {"stroke", &Surface::stroke()},
            {"track", &Surface::track()},       {"cardSheen", &Surface::cardSheen()},
            {"shadow", &Surface::shadow()},
        };
        p.setFont(qFont(Font::detail));
        for (std::size_t i = 0; i < swatches.size(); ++i) {
            // Seven swatches fit in a row: the last column starts at 412 and ends at 466, inside
            // the 480 width. Entry 9, "fill", lands in column 2 of row 1, at x = 148 and y = 90.
            // The 14 entries fill two rows exactly; a fifteenth would start a third at y = 164 and
            // run into the card at 168.
            const QRectF box(16 + double(i % 7) * 66, 16 + double(i / 7) * 74, 54, 40);
            const QPainterPath path = Painting::roundedRect(box, Radius::control);
            p.fillPath(path, qColor(*swatches[i].second, look));
            Painting::strokeInside(p, box, Radius::control, qColor(Surface::stroke(), look), 1);
            p.setPen(qColor(Ink::secondary(), look));
            p.drawText(QPointF(box.left(), box.bottom() + 14), QString::fromLatin1(swatches[i].first));
        }

        const Accent accent = ViewEnvironment::accent(this);
        const QRectF card(16, 168, 200, 120);
        const QPainterPath cardPath = Painting::roundedRect(card, Radius::card);
        const Shadow shadow = Shadow::tinted(Surface::shadow(), 1, 10, 3);
        // The shadow goes down before the card is filled, so that the card covers the part lying
        // beneath it. The pill and its glow follow the same order.
        Painting::drawShadow(p, cardPath, qColor(shadow.colorIn(look)), shadow.radius, QPointF(shadow.x, shadow.y));
        p.fillPath(cardPath, qColor(Surface::card(), look));
        Painting::strokeInside(p, card, Radius::card, qColor(Surface::cardStroke(), look), 1);
        // The pill and the checkmark both share the card's centre, (116, 228), so moving the card
        // means moving all three rectangles.
        const QRectF pill(36, 196, 160, 64);
        const Shadow glow = Shadow::accentShadow(accent.bottom);
        Painting::drawShadow(p, Painting::capsule(pill), qColor(glow.colorIn(look)), glow.radius, QPointF(glow.x, glow.y));
        Painting::fillGradient(p, Painting::capsule(pill), accent.gradient(), look);
        SymbolPainter::paint(p, "checkmark", QRectF(100, 212, 32, 32), qColor(Ink::onAccent(), look), FontWeight::bold);

        const std::vector<std::pair<const char*, FontToken>> fonts{
            {"Hero 42", Font::hero},           {"Page title 26", Font::pageTitle}, {"Big number 24", Font::bigNumber},
            {"Heading 15", Font::heading},     {"Row title 13", Font::rowTitle},   {"Body text 13", Font::bodyText},
            {"Control 12", Font::control},     {"Chip 12", Font::chip},            {"Detail 11.5", Font::detail},
            {"SECTION LABEL 11", Font::sectionLabel},
        };
        double y = 310;
        for (const auto& [text, token] : fonts) {
            p.setFont(qFont(token));
            // This compares pointers, not text. It works because `text` is a copy of the pointer
            // held in the table, so it matches for the first entry alone, and only that line is
            // drawn in the accent's ink.
            p.setPen(qColor(text == fonts.front().first ? accent.ink : Ink::primary(), look));
            // The line's own font height is added before drawing because `y` is a baseline. Large
            // fonts thus get more room than small ones, and the first line stands one full height
            // below 310.
            y += QFontMetricsF(p.font()).height();
            Painting::drawMonospacedDigits(p, QPointF(16, y), QString::fromLatin1(text));
        }

        // The symbols start at x = 300, 344 and 388, clear of the font list on the left.
        double x = 300;
        for (const char* symbol : {"checkmark", "minus", "plus"}) {
            SymbolPainter::paint(p, symbol, QRectF(x, 270, 28, 28), qColor(Ink::primary(), look), FontWeight::semibold);
            x += 44;
        }
    }
};

} // namespace

void addTokensShots(ShotBook& book) {
    book.addInBothLooks("tokens", QSize(480, 600), [] { return std::make_unique<TokenSheet>(); });
}

} // namespace wendrix::shots
