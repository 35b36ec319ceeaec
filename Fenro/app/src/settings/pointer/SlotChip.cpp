/*
 * A button for one throw slot that shows the layout set there and opens a menu to choose another.
 * The picture is a separate ThrowChip, a sibling stacked under the button in the same host, and
 * the button paints only when there is no such face. The hovered slot lives in a binding from
 * outside, and a chip is lit when that value equals its own slot. Choices go to the model alone,
 * so the owner has to call refresh() before a new face appears.
 */
#include "fenro/app/settings/pointer/SlotChip.h"

#include "fenro/words/Words.h"
#include "fenro/app/controls/AccessibleActions.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/overlays/ThrowChip.h"
#include "fenro/pointer/Throw.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QMenu>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace fenro {

namespace {

using platform::qt::qstr;

// An item of the slot's menu: its title, with the check mark before it when it is the stored
// choice.
QAction* item(QMenu* menu, const QString& title, const QString& name, bool checked, const QColor& ink) {
    QAction* action = menu->addAction(title);
    action->setObjectName(name);
    if (checked) action->setIcon(wendrix::SymbolPainter::icon("checkmark", ink));
    // Tells the state apart from the icon, so it can be read from the action without comparing
    // pictures.
    action->setProperty("checkMark", checked);
    return action;
}

} // namespace

SlotChip::SlotChip(FenroModel& model, ThrowSlot slot, wendrix::Binding<std::optional<ThrowSlot>> hovered, QWidget* host)
    : QAbstractButton(host), model_(model), slot_(slot), hovered_(std::move(hovered)), host_(host) {
    setObjectName(QStringLiteral("slotChip.") + qstr(slot.key()));
    // The button takes the size of the card for its ring, so it covers the face placed at the same
    // centre.
    const QSizeF card = ThrowChip::cardSize(slot.ring == ThrowRing::far);
    setFixedSize(int(card.width()), int(card.height()));
    // Focus comes with the Tab key and not with a click.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
    // Assistive technologies can clear the slot without its menu.
    AccessibleActions::set(this, QAccessible::Button, {{qstr(Words::zoneNothing()), [this] { setCommand(model_, slot_, std::nullopt); }, {}}});
    refresh();
}

// The face belongs to the host, not to this button, so Qt would not delete it along with the
// button.
SlotChip::~SlotChip() { delete face_.data(); }

QString SlotChip::description() const {
    return qstr(Words::throwSlot(slot_, model_.layoutRefTitle(model_.settings().pointer.layoutForSlot(slot_))));
}

bool SlotChip::lit() const { return hovered_() == slot_; }

// Remembers the centre so that refresh() can place a new face later. Button and face are each
// centred by their own size: with a width of 41 and a centre at x 100, the left edge is 79.5,
// rounded to 80.
void SlotChip::placeAt(QPointF centre) {
    centre_ = centre;
    move(int(std::round(centre.x() - width() / 2.0)), int(std::round(centre.y() - height() / 2.0)));
    if (face_) face_->move(int(std::round(centre.x() - face_->width() / 2.0)), int(std::round(centre.y() - face_->height() / 2.0)));
}

void SlotChip::refresh() {
    const FenroSettings& settings = model_.settings();
    const auto live = settings.pointer.liveSlots(settings.customLayouts);
    const auto entry = live.find(slot_);
    // The face is made anew each time, not updated. When the slot has no live entry it stays null,
    // and paintEvent() then draws the empty look.
    delete face_.data();
    face_ = nullptr;
    if (entry != live.end()) {
        face_ = new ThrowChip(entry->second, settings.customLayouts, slot_.ring == ThrowRing::far, host_);
        face_->setObjectName(QStringLiteral("slotFace.") + qstr(slot_.key()));
        // The chip above it is the one element assistive technologies read.
        wendrix::KitAccessible::hide(face_);
        face_->setLit(lit(), false, false);
        face_->stackUnder(this);
        face_->show();
    }
    // A new face does not know its place yet, so both are placed again even if the button has not
    // moved.
    placeAt(centre_);
    const QString text = description();
    setToolTip(text);
    setAccessibleName(text);
    update();
}

QSize SlotChip::sizeHint() const { return size(); }

// Used when only the hover changes: the face stays and merely changes its light, where refresh()
// would build it again.
void SlotChip::showLit() {
    if (face_) face_->setLit(lit(), false);
    update();
}

void SlotChip::paintEvent(QPaintEvent*) {
    // The face below draws the slot. The button paints nothing over it but still takes the mouse
    // and the keyboard.
    if (face_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF box(rect());
    p.fillPath(wendrix::Painting::roundedRect(box, cornerRadius), wendrix::qColor(wendrix::Surface::fill(), look));
    const QColor edge = lit() ? wendrix::qColor(wendrix::ViewEnvironment::accent(this).top, look)
                              : wendrix::qColor(wendrix::Surface::stroke(), look);
    wendrix::Painting::strokeInside(p, box, cornerRadius, edge, 1);
    const double side = 11;
    wendrix::SymbolPainter::paint(p, "plus", QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side),
                                  wendrix::qColor(wendrix::Ink::tertiary(), look), wendrix::FontWeight::semibold);
}

void SlotChip::enterEvent(QEnterEvent* event) {
    hovered_.set(slot_);
    QAbstractButton::enterEvent(event);
}

void SlotChip::leaveEvent(QEvent* event) {
    // Cleared only if it still names this slot, since another chip may already have set its own.
    hovered_.set(afterLeave(hovered_(), slot_));
    QAbstractButton::leaveEvent(event);
}

// The menu has no parent, so the caller has to see to its deletion. The handlers hold the guarded
// model and the slot by value, not this chip, so they do not depend on the chip still being there.
QMenu* SlotChip::makeMenu() {
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("slotMenu"));
    const FenroSettings& settings = model_.settings();
    const auto stored = settings.pointer.layoutForSlot(slot_);
    const QColor ink = wendrix::qColor(wendrix::Ink::primary(), wendrix::ViewEnvironment::appearance(this));
    QPointer<FenroModel> model(&model_);
    const ThrowSlot slot = slot_;
    const auto setCommand = [model, slot](std::optional<Command> command) {
        if (model) SlotChip::setCommand(*model, slot, command);
    };

    // The menu is the receiver, so the connections end with it. The check mark goes here when
    // nothing is stored for the slot.
    QObject::connect(item(menu, qstr(Words::zoneNothing()), QStringLiteral("slot.nothing"), !stored, ink), &QAction::triggered, menu,
                     [setCommand] { setCommand(std::nullopt); });
    const auto& choices = Throw::commandChoices();
    for (const Command::Group group : Command::Group::allCases()) {
        // The group gives the order, and the choices only filter it. A group with no command left
        // gets no submenu.
        std::vector<Command> commands;
        for (const Command c : group.commands())
            if (std::find(choices.begin(), choices.end(), c) != choices.end()) commands.push_back(c);
        if (commands.empty()) continue;
        QMenu* sub = menu->addMenu(qstr(Words::group(group)));
        sub->setObjectName(QStringLiteral("slot.group.") + qstr(group.rawValue()));
        for (const Command c : commands) {
            const bool checked = stored && stored->asCommand() == c;
            QObject::connect(item(sub, qstr(Words::cmd2(c)), QStringLiteral("slot.command.") + qstr(c.rawValue()), checked, ink),
                             &QAction::triggered, menu, [setCommand, c] { setCommand(c); });
        }
    }
    if (!settings.customLayouts.empty()) {
        QMenu* sub = menu->addMenu(qstr(Words::yoursCard()));
        sub->setObjectName(QStringLiteral("slot.yours"));
        for (const CustomLayout& layout : settings.customLayouts) {
            const std::string* id = stored ? stored->customId() : nullptr;
            const bool checked = id && *id == layout.id;
            // The handler runs after this function has returned, when both id and layout may no
            // longer be valid, so it takes a copy of the id.
            const std::string chosen = layout.id;
            QObject::connect(item(sub, qstr(layout.name), QStringLiteral("slot.custom.") + qstr(layout.id), checked, ink),
                             &QAction::triggered, menu, [model, slot, chosen] {
                                 if (model)
                                     model->edits().setSlot(slot, LayoutRef::custom(chosen));
                             });
        }
    }
    return menu;
}

// Static, so menu handlers can use it without a chip. A nullopt command stands for the menu's
// "nothing" choice.
void SlotChip::setCommand(FenroModel& model, ThrowSlot slot, std::optional<Command> command) {
    model.edits().setSlotCommand(slot, command);
}

void SlotChip::openMenu() {
    QMenu* menu = makeMenu();
    // popup() returns at once, while the menu is still open, so the menu has to delete itself when
    // it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(QPoint(0, height())));
}

// Moving from chip A to chip B: if B's enter comes first, hovered is B and left is A, so B stays.
// If A's leave comes first, both are A and the result is nullopt, until B's enter sets B.
std::optional<ThrowSlot> SlotChip::afterLeave(std::optional<ThrowSlot> hovered, ThrowSlot left) {
    return hovered == left ? std::nullopt : hovered;
}

} // namespace fenro
