#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"
#include "platform/KeyLabels.h"
#include "wendrix/keys/Shortcut.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace wendrix {
class InkText;
}

namespace fenro {

class KeyCaps;

// The line under the panel's tiles, 22 points high: the hovered command's title and detail line
// (or the hovered layout's name, which has no detail) with its shortcut as key caps at the
// trailing edge; with nothing hovered, the hint, or nothing. Texts keep to one line and are cut
// to fit, the detail before the title.
class HoverLine : public QWidget {
public:
    struct State {
        std::optional<Command> command;
        std::optional<CustomLayout> yours;
        std::optional<wendrix::Shortcut> shortcut;
        std::optional<QString> hint;
    };

    HoverLine(State state, platform::KeyLabels& layout, QWidget* parent = nullptr);

    static constexpr int lineHeight = 22;
    static constexpr double spacing = 6;
    static constexpr double minSpacer = 8;

    // Widths of the title and the detail on a line `available` wide, for texts of natural widths
    // `title` and `detail` (0: none) and caps `caps` wide (0: none): the title keeps its width
    // first, the detail takes what is left.
    struct Widths {
        double title = 0;
        double detail = 0;
    };
    static Widths widths(double available, double title, double detail, double caps);

    void setState(State state);
    const State& state() const { return state_; }

    // The shown pieces; none when not shown.
    wendrix::InkText* titleText() const { return title_; }
    wendrix::InkText* detailText() const { return detail_; }
    wendrix::InkText* hintText() const { return hint_; }
    KeyCaps* keyCaps() const { return caps_; }

    QSize sizeHint() const override { return QSize(288, lineHeight); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void place();

    State state_;
    platform::KeyLabels& layout_;
    wendrix::InkText* title_ = nullptr;
    wendrix::InkText* detail_ = nullptr;
    wendrix::InkText* hint_ = nullptr;
    KeyCaps* caps_ = nullptr;
};

} // namespace fenro
