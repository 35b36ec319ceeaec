/*
 * Draws the undo notice: an arrow, the text and a button on a rounded gradient panel with a
 * shadow. sizeHint and heightForWidth add up the margins, icon and spacings by hand, so a change
 * to the constructor's layout has to be made in both sums. A click goes straight to the given
 * closure; how long the line stays is decided by its owner.
 */
#include "wendrix/views/lists/UndoLineView.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ShadowEffect.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace wendrix {

using platform::qt::qstr;

namespace {

constexpr double undoRadius = 18;
constexpr int iconSize = 12;
const QMargins margins(16, 8, 8, 8);

// The undo arrow, drawn in the accent's ink.
class UndoArrow : public QWidget {
public:
    // The size is fixed to iconSize, the same figure the width sums count for the arrow.
    explicit UndoArrow(QWidget* parent) : QWidget(parent) { setFixedSize(iconSize, iconSize); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        SymbolPainter::paint(painter, "arrow.uturn.backward", QRectF(rect()), qColor(ViewEnvironment::accent(this).ink, this),
                             FontWeight::semibold);
    }
};

} // namespace

UndoLineView::UndoLineView(const QString& text, std::function<void()> undo, QWidget* parent)
    : QWidget(parent), text_(new InkText(text, qFont(Font::bodyText), Ink::primary(), 2, this)),
      button_(new PillButton(qstr(Copy::Doing::undo()), false, false, this)),
      shadow_(new ShadowEffect(this, 14, QPointF(0, 6))) {
    setAccessibleName(text);
    KitAccessible::describe(this, QAccessible::Grouping);
    text_->setObjectName(QStringLiteral("undoLine.text"));
    button_->setObjectName(QStringLiteral("undoLine.undo"));
    // The closure is called unchecked, so it must not be empty: calling an empty std::function
    // throws.
    connect(button_, &QAbstractButton::clicked, this, [undo = std::move(undo)] { undo(); });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(margins);
    row->setSpacing(12);
    row->addWidget(new UndoArrow(this), 0, Qt::AlignVCenter);
    row->addWidget(text_, 1, Qt::AlignVCenter);
    // The flexible gap of at least 8 points: 12 + 8 + 12 between the text and the button.
    row->addSpacing(8);
    row->addWidget(button_, 0, Qt::AlignVCenter);
    // The line may be narrower than its hint but does not grow past it, and its height stays at
    // the hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize UndoLineView::sizeHint() const {
    // The constants come to 80 (16 + 8 + 12 + 12 + 12 + 8 + 12). With a button 70 wide and text
    // 200 wide the line wants 350, unless maxWidth is less.
    const int fixed = margins.left() + margins.right() + iconSize + 12 + 12 + 8 + 12 + button_->sizeHint().width();
    const int width = std::min(int(maxWidth), fixed + text_->sizeHint().width());
    return QSize(width, heightForWidth(width));
}

int UndoLineView::heightForWidth(int width) const {
    const int fixed = margins.left() + margins.right() + iconSize + 12 + 12 + 8 + 12 + button_->sizeHint().width();
    // The text gets what the fixed parts leave: with a button of 70 and a width of 300, that is
    // 150. The floor of 1 keeps a very narrow line from asking for a zero or negative width.
    const int textHeight = text_->heightForWidth(std::max(1, std::min(width, int(maxWidth)) - fixed));
    // The taller of text and button decides: text of 20 beside a button of 28 gives 28 + 16 = 44.
    return std::max(textHeight, button_->sizeHint().height()) + margins.top() + margins.bottom();
}

void UndoLineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    // Set at each paint so the shadow follows the current appearance, stronger on dark.
    shadow_->setShadowColor(Color{0, 0, 0, look == Appearance::dark ? 0.4 : 0.14});
    const QRectF bounds(rect());
    Painting::fillGradient(painter, Painting::roundedRect(bounds, undoRadius), {Surface::windowTop(), Surface::windowBottom()}, look);
    Painting::strokeInside(painter, bounds, undoRadius, qColor(Surface::cardStroke(), look), 1);
}

} // namespace wendrix
