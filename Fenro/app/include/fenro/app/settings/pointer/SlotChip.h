#pragma once

#include "fenro/commands/Command.h"
#include "fenro/app/overlays/ThrowChip.h"
#include "fenro/pointer/ThrowSlot.h"
#include "wendrix/system/Binding.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>

#include <optional>

class QMenu;

namespace fenro {

class FenroModel;

// One throw target in the target editor: the card of the layout the slot throws to (a throw
// chip, drawn under this button by its host) or, without one, the empty chip with a plus. It is
// as large as its card. A click opens the menu of what the slot may do: nothing, a command of each
// group a throw may run, or a layout of yours; the stored choice carries a check mark. The
// pointer over it makes it the hovered slot, and lights it. Main thread.
class SlotChip : public QAbstractButton {
public:
    // The face is placed in `host`, the parent this chip is placed in too.
    SlotChip(FenroModel& model, ThrowSlot slot, wendrix::Binding<std::optional<ThrowSlot>> hovered, QWidget* host);
    ~SlotChip() override;

    static constexpr double cornerRadius = 8;

    ThrowSlot slot() const { return slot_; }
    // The slot's description: its direction, its ring and what it throws to.
    QString description() const;
    // The face of a slot with a live target; none while the empty chip shows.
    ThrowChip* face() const { return face_; }
    bool lit() const;

    // Puts the chip's centre at `centre` in the host's coordinates, its face with it.
    void placeAt(QPointF centre);
    // Reads the settings again.
    void refresh();
    // Follows a change of the hovered slot.
    void showLit();

    // The menu a click opens, made afresh; the caller owns it.
    QMenu* makeMenu();

    QSize sizeHint() const override;

    // The hovered slot after the pointer left `left`: cleared only when it still holds `left`, so
    // the neighbour the pointer moved onto stays hovered whichever of the two events came first.
    static std::optional<ThrowSlot> afterLeave(std::optional<ThrowSlot> hovered, ThrowSlot left);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The slot throws to the command, or to nothing.
    static void setCommand(FenroModel& model, ThrowSlot slot, std::optional<Command> command);
    void openMenu();

    FenroModel& model_;
    ThrowSlot slot_;
    wendrix::Binding<std::optional<ThrowSlot>> hovered_;
    QWidget* host_;
    // Its host may let go of it first.
    QPointer<ThrowChip> face_;
    QPointF centre_;
};

} // namespace fenro
