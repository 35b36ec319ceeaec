/*
 * Builds and paints a suggestion: a tick box or a symbol on the left, then a title with an
 * optional size, a reason, optional detail and busy lines, and an optional button. The constructor
 * lays everything out once, and paintEvent draws just the ground and border beneath the children.
 * label and openLabel join the visible texts into the names that assistive technologies read.
 */
#include "wendrix/views/notices/SuggestionCard.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/texts/Formatting.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/motion/PulseDot.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/motion/RollingNumber.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/controls/TickBox.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace wendrix {

using platform::qt::qstr;

namespace {

// The margin and the drawing of the chevron both use this, so the room kept and the room taken
// stay equal.
constexpr double chevronSide = 11;

// The card's symbol in the accent's ink, 18 points wide; assistive technologies pass it by.
class CardSymbol : public QWidget {
public:
    CardSymbol(std::string symbol, QWidget* parent) : QWidget(parent), symbol_(std::move(symbol)) {
        setObjectName(QStringLiteral("suggestionCard.symbol"));
        setFixedSize(18, 16);
        KitAccessible::describe(this, QAccessible::NoRole);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Starting at 1 centres the 16-wide glyph in the 18-wide widget.
        SymbolPainter::paint(painter, symbol_, QRectF(1, 0, 16, 16), qColor(ViewEnvironment::accent(this).ink, this), FontWeight::semibold);
    }

private:
    std::string symbol_;
};

// The quiet pill button, with a right-pointing chevron after its title when asked for.
class OpenButton : public PillButton {
public:
    OpenButton(const QString& title, bool chevron, QWidget* parent) : PillButton(title, false, false, parent), chevron_(chevron) {}

protected:
    // Makes room on the right for the chevron and a gap of 4 before it: a right margin of 14
    // becomes 14 + 4 + 11 = 29.
    QMarginsF margins() const override {
        QMarginsF m = PillButton::margins();
        if (chevron_) m.setRight(m.right() + 4 + chevronSide);
        return m;
    }
    void paintCapsule(QPainter& painter, const QRectF& rect) override {
        PillButton::paintCapsule(painter, rect);
        if (!chevron_) return;
        // Uses the base class's margin, not the widened one, which already includes the chevron.
        // With the right edge at 100 and a margin of 14, the chevron runs from 75 to 86, and the
        // widened margin of 29 ends the title's room at 71.
        const double right = rect.right() - PillButton::margins().right();
        SymbolPainter::paint(painter, "chevron.right", QRectF(right - chevronSide, rect.center().y() - chevronSide / 2, chevronSide, chevronSide),
                             qColor(labelColor()), FontWeight::bold);
    }

private:
    bool chevron_;
};

} // namespace

// Reads as "title, size. reason", or "title. reason" without a size. A size of 0 is still
// included, since just its absence leaves it out.
QString SuggestionCard::label(const QString& title, std::optional<std::int64_t> size, const QString& reason) {
    QString head = title;
    if (size) head += QStringLiteral(", ") + qstr(Formatting::bytes(*size));
    return head + QStringLiteral(". ") + reason;
}

// Adds the card's title, so that the buttons of several cards can be told apart by ear: "Open" and
// "Cache" give "Open, Cache".
QString SuggestionCard::openLabel(const QString& openTitle, const QString& title) { return openTitle + QStringLiteral(", ") + title; }

SuggestionCard::SuggestionCard(const QString& title, std::optional<std::int64_t> size, const QString& reason,
                               const std::optional<QString>& detail, const std::string& symbol, const std::optional<QString>& busy,
                               const std::optional<QString>& openTitle, bool chevron, std::optional<Tick> tick, std::function<void()> open,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("suggestionCard"));
    KitAccessible::describe(this, QAccessible::Grouping);
    setAccessibleName(label(title, size, reason));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->setAlignment(Qt::AlignTop);

    auto* lead = new QVBoxLayout;
    lead->setContentsMargins(0, 0, 0, 0);
    // The tick box takes the symbol's place, so a symbol passed along with a tick is not shown.
    // The small space above either one sets it lower, towards the title's line.
    if (tick) {
        lead->addSpacing(3);
        // Without a label of its own the tick box is named by the card's title.
        tick_ = new TickBox(tick->label.value_or(title), tick->state, tick->enabled, tick->toggle, this);
        lead->addWidget(tick_);
    } else {
        lead->addSpacing(2);
        lead->addWidget(new CardSymbol(symbol, this));
    }
    // Takes the spare height, so the box or symbol stays at the top when the texts beside it run
    // to several lines.
    lead->addStretch(1);
    row->addLayout(lead);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* titleText = new InkText(title, qFont(Font::heading), Ink::primary(), 1, this);
    titleText->setObjectName(QStringLiteral("suggestionCard.title"));
    // Ignored keeps a long title from forcing the card wider. The title gets the width that the
    // size leaves over, through its stretch of 1.
    titleText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleRow->addWidget(titleText, 1, Qt::AlignBottom);
    if (size) {
        auto* number = new RollingNumber(double(*size), qstr(Formatting::bytes(*size)), qFont(Font::bigNumber), this);
        number->setObjectName(QStringLiteral("suggestionCard.size"));
        titleRow->addWidget(number, 0, Qt::AlignBottom);
    }
    column->addLayout(titleRow);
    // The reason keeps its usual size policy, unlike the title and detail, whose widths the layout
    // may ignore.
    auto* reasonText = new InkText(reason, qFont(Font::detail), Ink::secondary(), 0, this);
    reasonText->setObjectName(QStringLiteral("suggestionCard.reason"));
    column->addWidget(reasonText);
    // An empty detail counts as none; otherwise it would leave a blank line and its spacing in the
    // column.
    if (detail && !detail->isEmpty()) {
        auto* detailText = new InkText(*detail, qFont(Font::detail), Ink::tertiary(), 1, this);
        detailText->setObjectName(QStringLiteral("suggestionCard.detail"));
        detailText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(detailText);
    }
    // Just a missing text hides this row; an empty one still shows the pulsing dot.
    if (busy) {
        auto* busyRow = new QHBoxLayout;
        busyRow->setSpacing(8);
        busyRow->addWidget(new PulseDot(6, this), 0, Qt::AlignVCenter);
        auto* busyText = new InkText(*busy, qFont(Font::detail), Ink::tertiary(), 1, this);
        busyText->setObjectName(QStringLiteral("suggestionCard.busy"));
        busyRow->addWidget(busyText, 1);
        column->addLayout(busyRow);
    }
    row->addLayout(column, 1);

    // Without an openTitle there is no button, and then chevron and open have no effect.
    if (openTitle) {
        auto* button = new OpenButton(*openTitle, chevron, this);
        button->setObjectName(QStringLiteral("suggestionCard.open"));
        button->setAccessibleName(openLabel(*openTitle, title));
        // The handler takes over the callback, so the open parameter must not be used after this.
        // An empty callback leaves a button whose click does nothing.
        connect(button, &QAbstractButton::clicked, this, [open = std::move(open)] {
            if (open) open();
        });
        row->addWidget(button, 0, Qt::AlignTop);
        open_ = button;
    }
}

// The fill comes first so that the border stays visible on top of it. The colours are looked up at
// each paint, so a repaint is enough to follow a change of appearance.
void SuggestionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const QRectF card(rect());
    painter.fillPath(Painting::roundedRect(card, radius), qColor(Surface::card(), look));
    Painting::strokeInside(painter, card, radius, qColor(Surface::cardStroke(), look), 1);
}

} // namespace wendrix
