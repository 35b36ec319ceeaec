/*
 * A button for one screen zone that shows the zone's current action and opens a menu to change it.
 * The chip stores no action: painting, tooltip and menu ask the model through action(), and
 * choose() writes back through the model's edits. The hovered zone is shared through a binding, so
 * a chip lights up by comparing that value with its own zone. After a change of settings refresh()
 * must be called to renew the tooltip and the accessible name.
 */
#include "fenro/app/settings/dragging/ZoneChip.h"

#include "fenro/words/Words.h"
#include "fenro/app/controls/AccessibleActions.h"
#include "fenro/app/glyphs/AlongGlyph.h"
#include "fenro/app/controls/CommandMenu.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/controls/PillMenu.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QMenu>
#include <QPainter>

#include <cmath>

namespace fenro {

using platform::qt::qstr;

namespace {

QString menuText(const std::string& s) { return PillMenu::literal(qstr(s)); }

} // namespace

ZoneChip::ZoneChip(FenroModel& model, Zone zone, bool portrait, wendrix::Binding<std::optional<Zone>> hovered, QWidget* parent)
    : QAbstractButton(parent), model_(model), zone_(zone), portrait_(portrait), hovered_(std::move(hovered)) {
    setObjectName(QStringLiteral("zoneChip.") + QString::fromUtf8(wendrix::rawValue(zone).data()));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
    // The menu is built anew at each click, so its entries and check marks match the settings of
    // that moment. popup() returns at once and does not wait for a choice.
    connect(this, &QAbstractButton::clicked, this, [this] { menu()->popup(mapToGlobal(face().bottomLeft().toPoint())); });
    // Beside the menu, assistive technologies offer nothing and the four splits along the edge;
    // a split does nothing on a zone that is no edge.
    std::vector<AccessibleActions::Action> actions{{qstr(Words::zoneNothing()), [this] { choose(ZoneAction::nothing()); }, {}}};
    for (const Along along : allAlongs) {
        actions.push_back({qstr(Words::zone2(ZoneAction::divided(along))), [this, along] {
                               if (isEdge(zone_)) choose(ZoneAction::divided(along));
                           }, {}});
    }
    AccessibleActions::set(this, QAccessible::Button, std::move(actions));
    refresh();
}

// The tooltip and the accessible name are copies of the line and go stale without this call; the
// face reads the model when it is painted.
void ZoneChip::refresh() {
    const QString zoneLine = line();
    setToolTip(zoneLine);
    setAccessibleName(zoneLine);
    update();
}

// The margin around the face also gives space to the dot, which paintEvent() sets 2 points beyond
// the top right corner.
QSize ZoneChip::sizeHint() const { return QSize(int(faceWidth + 2 * room), int(faceHeight + 2 * room)); }

QRectF ZoneChip::face() const { return QRectF(room, room, faceWidth, faceHeight); }

ZoneAction ZoneChip::action() const { return model_.settings().drag.action(zone_, portrait_); }

QString ZoneChip::line() const { return qstr(Words::zoneLine(zone_, action())); }

// Passes on copies of the zone and the orientation, not this chip's members. Nothing is refreshed
// here: ZoneEditor does that when the model signals settingsChanged.
void ZoneChip::choose(const ZoneAction& action) {
    const Zone zone = zone_;
    const bool portrait = portrait_;
    model_.edits().setZoneAction(zone, action, portrait);
}

QMenu* ZoneChip::menu() {
    // The former menu is deleted only when control is back in the event loop, so a handler of its
    // own that is still running can finish.
    if (menu_) menu_->deleteLater();
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("zoneChip.menu"));
    const DragSettings& drag = model_.settings().drag;
    const ZoneAction current = action();
    // current is captured by reference because it is used only while menu() runs. The handler of
    // triggered runs after that, so it holds its own copy of the action.
    auto item = [this, &current](QMenu* into, const ZoneAction& action) {
        QAction* a = into->addAction(menuText(Words::zone2(action)));
        a->setObjectName(QStringLiteral("zoneChip.item"));
        a->setCheckable(true);
        a->setChecked(action == current);
        connect(a, &QAction::triggered, this, [this, action] { choose(action); });
    };
    // Offered only to a tall chip that has an action of its own, since there is nothing to clear
    // otherwise.
    if (portrait_ && drag.hasPortraitAction(zone_)) {
        QAction* same = menu_->addAction(menuText(Words::zoneSameAsWide()));
        same->setObjectName(QStringLiteral("zoneChip.sameAsWide"));
        const Zone zone = zone_;
        connect(same, &QAction::triggered, this, [this, zone] {
            model_.edits().clearPortraitAction(zone);
        });
        menu_->addSeparator();
    }
    item(menu_, ZoneAction::nothing());
    if (isEdge(zone_)) {
        QAction* header = menu_->addAction(menuText(Words::zoneAlongGroup()));
        header->setObjectName(QStringLiteral("zoneChip.alongHeader"));
        // A disabled entry serves as the heading of the splits below it and cannot be chosen.
        header->setEnabled(false);
        for (const Along along : allAlongs) item(menu_, ZoneAction::divided(along));
    }
    for (const auto& [group, commands] : CommandMenu::sections(DragSettings::commandChoices())) {
        QMenu* sub = menu_->addMenu(menuText(Words::group(group)));
        sub->setObjectName(QStringLiteral("zoneChip.group"));
        for (const Command command : commands) item(sub, ZoneAction::run(command));
    }
    return menu_;
}

void ZoneChip::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    hovered_.set(zone_);
}

void ZoneChip::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    // Cleared only while it still names this chip: if the pointer has gone from left to topLeft
    // and topLeft has already set itself, clearing would put out the wrong chip.
    if (hovered_() == zone_) hovered_.set(std::nullopt);
}

void ZoneChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    // Taken from the shared binding, not from the widget's own hover state, so the chip agrees
    // with the band and the text line.
    const bool lit = hovered_() == zone_;
    const QRectF box = face();
    p.fillPath(wendrix::Painting::roundedRect(box, 8), wendrix::qColor(wendrix::Surface::windowTop(), look));
    if (lit) wendrix::Painting::strokeInside(p, box, 8, wendrix::qColor(accent.top, look), 1.5);
    else wendrix::Painting::strokeInside(p, box, 8, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    // Half of 34 by 23 is 17 by 11.5, which centres the glyph in the face.
    const QRectF glyph(box.center().x() - 17, box.center().y() - 11.5, 34, 23);
    const ZoneAction now = action();
    // An action holds a command or a split; with neither, the zone does nothing and gets a minus
    // sign.
    if (const auto command = now.command()) {
        LayoutGlyph::paint(p, glyph, LayoutGlyph::Face{*command, lit, std::nullopt}, accent, look);
    } else if (const auto along = now.along()) {
        AlongGlyph::paint(p, glyph, *along, zone_, lit, accent, look);
    } else {
        wendrix::SymbolPainter::paint(p, "minus", QRectF(box.center().x() - 6, box.center().y() - 6, 12, 12),
                                      wendrix::qColor(wendrix::Ink::tertiary(), look), wendrix::FontWeight::semibold);
    }
    if (portrait_ && model_.settings().drag.hasPortraitAction(zone_)) {
        // The dot marks a tall zone with an action of its own. It is 7 wide, so starting 5 left of
        // the face's right edge makes it end 2 beyond it.
        const QRectF dot(box.right() + 2 - 7, box.top() - 2, 7, 7);
        QPainterPath circle;
        circle.addEllipse(dot);
        wendrix::Painting::fillGradient(p, circle, accent.gradient(), look);
    }
}

} // namespace fenro
