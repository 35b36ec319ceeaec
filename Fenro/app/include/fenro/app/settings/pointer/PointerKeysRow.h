#pragma once

#include "fenro/drag/DragKeys.h"
#include "fenro/pointer/PointerGestureKind.h"
#include "fenro/pointer/PointerKeys.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace fenro {

class FenroModel;
class KeyChip;
class RowTitle;
class SymbolText;

// The keys held for one pointer gesture: "Keys to hold" with the held keys spelled out, five key
// chips (control, option, shift, command, fn) that toggle one key each, the refusal of the last
// change that was refused, and the notes on the key set. A change is refused when it leaves
// fewer than two keys or the keys of another gesture; the refusal is announced and stays until
// the next change made in this row. Main thread.
class PointerKeysRow : public QWidget {
public:
    PointerKeysRow(FenroModel& model, PointerGestureKind kind, QWidget* parent = nullptr);

    PointerGestureKind kind() const { return kind_; }
    // Toggles one key of the gesture's set: stored when the set is allowed, refused otherwise.
    void toggle(DragKeys key);
    // Reads the settings again; the refusal stays.
    void refresh();

    const std::optional<PointerKeys::Problem>& refused() const { return refused_; }
    // The chip of one key of `DragKeys::rows`.
    // The chip of `key`; none for fn, which the X server never reports.
    KeyChip* chip(DragKeys key) const;
    // The refusal line (hidden without one) and the notes shown now.
    SymbolText* refusal() const { return refusal_; }
    const std::vector<SymbolText*>& notes() const { return notes_; }
    RowTitle* rowTitle() const { return title_; }

private:
    DragKeys keys() const;

    FenroModel& model_;
    PointerGestureKind kind_;
    std::optional<PointerKeys::Problem> refused_;
    RowTitle* title_;
    std::array<KeyChip*, 5> chips_{};
    SymbolText* refusal_;
    QVBoxLayout* column_;
    std::vector<SymbolText*> notes_;
};

} // namespace fenro
