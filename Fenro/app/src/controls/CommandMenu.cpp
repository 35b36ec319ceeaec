/*
 * A pill-shaped button that shows the selected command with its glyph and opens a menu of the
 * choices, with a submenu for each group. The selection lives behind a binding: picking an item
 * writes to it, while the title, the size hint and the painting read it afresh. A change made
 * elsewhere therefore appears at the next paint, though the layout is told of a new width only
 * after a pick here.
 */
#include "fenro/app/controls/CommandMenu.h"

#include "fenro/words/Words.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace fenro {

using platform::qt::qstr;

namespace {

QString title(Command command) { return qstr(Words::cmd2(command)); }

} // namespace

// The base is built before selection_, so it gets an empty text and the real title is set in the
// body. For the same reason the menu builder must not read selection_ directly; only the triggered
// handler touches it.
CommandMenu::CommandMenu(wendrix::Binding<Command> selection, std::vector<Command> choices, QWidget* parent)
    : PillMenu(
          QString(),
          [this, choices = std::move(choices)](QMenu& menu) {
              for (const auto& [group, commands] : sections(choices)) {
                  QMenu* sub = menu.addMenu(literal(qstr(Words::group(group))));
                  sub->setObjectName(QStringLiteral("commandMenu.group"));
                  for (const Command command : commands) {
                      QAction* item = sub->addAction(literal(title(command)));
                      item->setObjectName(QStringLiteral("commandMenu.item"));
                      connect(item, &QAction::triggered, this, [this, command] {
                          // The binding is set first because shownTitle reads it. A new title can
                          // have another width, so the layout is asked to look at sizeHint again.
                          selection_.set(command);
                          setText(shownTitle());
                          updateGeometry();
                          update();
                      });
                  }
              }
          },
          parent),
      selection_(std::move(selection)) {
    setObjectName(QStringLiteral("commandMenu"));
    setText(shownTitle());
}

// Order comes from the groups and their commands, not from the choices: with a group listing A, B,
// C, the choices C, A, C give A, C. Groups without a chosen command are left out, and so is a
// choice that belongs to no group.
std::vector<CommandMenu::Section> CommandMenu::sections(std::span<const Command> choices) {
    std::vector<Section> out;
    for (const Command::Group group : Command::Group::allCases()) {
        std::vector<Command> commands;
        for (const Command command : group.commands())
            if (std::find(choices.begin(), choices.end(), command) != choices.end()) commands.push_back(command);
        if (!commands.empty()) out.emplace_back(group, std::move(commands));
    }
    return out;
}

std::vector<Command> CommandMenu::everyCommandButSheet() {
    std::vector<Command> out;
    for (const Command command : Command::allCases())
        if (command != Command::showShortcuts) out.push_back(command);
    return out;
}

QString CommandMenu::shownTitle() const { return title(selection_()); }

QRectF CommandMenu::glyphRect() const {
    const QRectF inner = QRectF(rect()).marginsRemoved(margins());
    return QRectF(inner.left(), inner.center().y() - glyphHeight / 2, glyphWidth, glyphHeight);
}

QSize CommandMenu::sizeHint() const {
    const QFontMetricsF metrics(font());
    const QMarginsF m = margins();
    // Adds up the same parts that paintEvent lays out, so the two must change together. The text
    // width is rounded up, 61.3 to 62, so that a title is not elided at the hinted size.
    const double width = m.left() + glyphWidth + labelSpacing + std::ceil(metrics.horizontalAdvance(shownTitle())) + m.right();
    const double height = m.top() + std::max(glyphHeight, std::ceil(metrics.height())) + m.bottom();
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void CommandMenu::paintEvent(QPaintEvent*) {
    // The selection may have changed since the text was set.
    const QString shown = shownTitle();
    wendrix::KitAccessible::setValue(this, shown);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyPressLook(painter);
    paintCapsule(painter, QRectF(rect()));
    const QRectF glyph = glyphRect();
    LayoutGlyph::paint(painter, glyph, LayoutGlyph::Face{selection_(), false, std::nullopt}, wendrix::ViewEnvironment::accent(this),
                       wendrix::ViewEnvironment::appearance(this));
    const QRectF inner = QRectF(rect()).marginsRemoved(margins());
    // The label gets what the glyph and the gap leave over. In a very narrow button that could be
    // negative, say 40 - 36 - 8 = -4, and is then taken as 0.
    const QRectF label(glyph.right() + labelSpacing, inner.top(), std::max(0.0, inner.right() - glyph.right() - labelSpacing),
                       inner.height());
    painter.setFont(font());
    painter.setPen(wendrix::qColor(labelColor()));
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font()).elidedText(shown, Qt::ElideRight, label.width()));
}

} // namespace fenro
