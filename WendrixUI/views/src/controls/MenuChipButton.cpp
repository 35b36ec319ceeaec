/*
 * Shows the current choice in a capsule and opens a menu of alternatives on a click. The selection
 * is not stored here: the text is asked of current_ whenever it is measured or painted, and the
 * menu is built anew from sections_ each time it opens. A picked item goes out through choose_ as
 * section and item index, after which refresh reads the text again.
 */
#include "wendrix/views/controls/MenuChipButton.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace wendrix {

namespace {

QFont chipFont() {
    QFont font = qFont(Font::control);
    font.setWeight(QFont::DemiBold);
    return font;
}

// Menu texts are shown as they are: an ampersand is not a mnemonic.
QString literal(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QIcon checkIcon(const QColor& color) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    SymbolPainter::paint(painter, "checkmark", QRectF(2, 2, 12, 12), color, FontWeight::semibold);
    return QIcon(picture);
}

} // namespace

MenuChipButton::MenuChipButton(const QString& title, std::function<QString()> current,
                               std::function<std::vector<MenuChoices::Section>()> sections, std::function<void(int, int)> choose,
                               QWidget* parent)
    : QAbstractButton(parent), current_(std::move(current)), sections_(std::move(sections)), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("menuChip"));
    setFont(chipFont());
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    KitAccessible::describe(this, QAccessible::ButtonMenu);
    setAccessibleName(title);
    // This calls current_ during construction, so the callback must be set and ready by then;
    // choose_, in contrast, may be empty.
    refresh();
    connect(this, &QAbstractButton::clicked, this, [this] { menu()->popup(mapToGlobal(rect().bottomLeft())); });
}

void MenuChipButton::refresh() {
    KitAccessible::setValue(this, current_());
    // The preferred width follows the current text, so the layout has to ask again; a repaint
    // alone would keep the old width.
    updateGeometry();
    update();
}

QMenu* MenuChipButton::menu() {
    // Deferred deletion lets an earlier menu finish any event it is still handling. A pointer
    // returned by a previous call must not be kept, since that menu is on its way out.
    if (menu_) menu_->deleteLater();
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("menuChip.menu"));
    const QIcon check = checkIcon(menu_->palette().color(QPalette::Text));
    for (const MenuChoices::Entry& entry : MenuChoices::entries(sections_())) {
        switch (entry.kind) {
        case MenuChoices::Entry::Kind::divider: menu_->addSeparator(); break;
        case MenuChoices::Entry::Kind::header: {
            // A plain disabled line: some styles draw a titled section as a bare separator.
            QAction* header = menu_->addAction(literal(entry.text));
            header->setObjectName(QStringLiteral("menuChip.header"));
            header->setEnabled(false);
            break;
        }
        case MenuChoices::Entry::Kind::item: {
            QAction* item = menu_->addAction(literal(entry.text));
            item->setObjectName(QStringLiteral("menuChip.item"));
            if (entry.checked) item->setIcon(check);
            item->setEnabled(entry.enabled);
            // The entries live only as long as the loop, so the lambda takes copies of the indexes
            // and not a reference to the entry.
            const int section = entry.section, index = entry.item;
            connect(item, &QAction::triggered, this, [this, section, index] {
                // The owner is told first, so that refresh already reads the new choice from
                // current_.
                if (choose_) choose_(section, index);
                refresh();
            });
            break;
        }
        }
    }
    return menu_;
}

QString MenuChipButton::shownText() const {
    // Only the painted text is shortened; the accessible value keeps the full one.
    return QFontMetricsF(font()).elidedText(current_(), Qt::ElideRight, std::max(0.0, textRect().width()));
}

QRectF MenuChipButton::chevronRect() const {
    return QRectF(width() - padding - chevronSide, (height() - chevronSide) / 2, chevronSide, chevronSide);
}

QRectF MenuChipButton::textRect() const {
    // A chip narrower than its paddings, spacing and chevron would give a negative width, hence
    // the floor of 0.
    return QRectF(padding, 0, std::max(0.0, width() - 2 * padding - spacing - chevronSide), height());
}

QSize MenuChipButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Adds up the same parts that textRect takes away, so at this width the text fits without an
    // ellipsis. Change both together.
    const double w = padding + metrics.horizontalAdvance(current_()) + spacing + chevronSide + padding;
    return QSize(int(std::ceil(w)), int(std::max(minimumHeight, std::ceil(metrics.height()))));
}

QSize MenuChipButton::minimumSizeHint() const {
    // A squeezed chip may shrink until only the ellipsis fits beside the chevron, but it keeps its
    // full height.
    return QSize(int(2 * padding + spacing + chevronSide + QFontMetricsF(font()).horizontalAdvance(QStringLiteral("…"))),
                 sizeHint().height());
}

void MenuChipButton::paintEvent(QPaintEvent*) {
    // The selection may have changed under the chip since it last painted.
    KitAccessible::setValue(this, current_());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const QRectF face(rect());
    painter.fillPath(Painting::capsule(face), qColor(Surface::fill(), look));
    Painting::strokeInside(painter, face, face.height() / 2, qColor(Surface::stroke(), look), 1);
    painter.setFont(font());
    painter.setPen(qColor(Ink::primary(), look));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
    SymbolPainter::paint(painter, "chevron.up.chevron.down", chevronRect(), qColor(Ink::tertiary(), look), FontWeight::bold);
}

} // namespace wendrix
