#pragma once

#include "fenro/geometry/Fraction.h"
#include "fenro/controller/shelf/DisplaySnapshot.h"
#include "fenro/shelf/ShelfSettings.h"
#include "fenro/shelf/ShelfState.h"
#include "platform/Subscription.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace fenro {

class FenroModel;

// The shelf's row of the menu-bar panel, for the display under the pointer: while it keeps no
// shelf, one button that starts one there; while it does, the shelf's title with the focused
// column's place, Turn Off, the pause switch and a chip per width step, lit for the focused
// column's width. Built again when the settings, the running shelf or its state change, and each
// time the panel shows; nothing while there is no display.
class ShelfPanelRow : public QWidget {
public:
    explicit ShelfPanelRow(FenroModel& model, QWidget* parent = nullptr);

    // A width step's chip: its number from 1, its fraction's text and whether it is lit.
    struct Chip {
        int number = 0;
        std::string text;
        bool lit = false;
        friend bool operator==(const Chip&, const Chip&) = default;
    };
    // What the row shows.
    struct View {
        std::string key;
        bool on = false;
        // The focused column's place from 1 and the number of columns.
        std::optional<std::pair<std::int64_t, std::int64_t>> place;
        bool paused = false;
        std::vector<Chip> chips;
        friend bool operator==(const View&, const View&) = default;
    };
    // The row of the display under the desk's pointer (the first when the pointer is on none),
    // from the settings and the running shelf's state (none while no shelf runs); none without a
    // display.
    static std::optional<View> view(const DisplaySnapshot& displays, const ShelfSettings& settings, const ShelfState* state);

    static constexpr int glyphWidth = 30;
    static constexpr int glyphHeight = 19;
    static constexpr int startHeight = 34;

    const std::optional<View>& shown() const { return shown_; }
    // Reads the displays, the settings and the shelf again, and builds the row when it changed.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* offRow(const View& view);
    QWidget* onRow(const View& view);

    FenroModel& model_;
    QVBoxLayout* box_;
    QWidget* content_ = nullptr;
    std::optional<View> shown_;
    bool built_ = false;
    // A row hidden for want of a display hears of none in its own show: the screens' changes
    // bring it (a desktop may tell its screens only after the panel was made).
    platform::Subscription screensWatch_;
};

} // namespace fenro
