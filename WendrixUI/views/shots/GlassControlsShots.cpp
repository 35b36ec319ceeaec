// The glass controls in each of their states, the glass card with its section label, and the
// backdrop.

#include "Stage.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/controls/ChipPicker.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/controls/GlassSlider.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace wendrix::shots {

using platform::qt::qstr;

namespace {

// Builds sample sheets for the glass controls: pill buttons, switches, chips, sliders and a card
// that holds some of them, plus the bare backdrop. Each builder lays its controls out on a fresh
// stage, which owns them, and the last function registers the builders with the shot book. Some
// controls are bound to constants and others to static locals, which have to be static because the
// bindings are used after the builder returns. Sheets from the same builder share those variables,
// so a change made through one sheet would reach the next.
std::unique_ptr<QWidget> pills() {
    auto view = stage();
    auto* grid = new QGridLayout(view.get());
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(16);
    // Places one button at a grid cell. The flags come in the order prominent, large, pressed,
    // enabled, which is easy to mix up in the calls below: false, false, true, true is a quiet,
    // small, pressed button that is enabled.
    const auto add = [&](int row, int column, const QString& text, bool prominent, bool large, bool pressed, bool enabled) {
        auto* button = new PillButton(text, prominent, large, view.get());
        button->setEnabled(enabled);
        if (pressed) {
            button->setDown(true);
            // Qt's setDown does not emit pressed, so the signal is sent by hand; without it,
            // anything that listens for the signal would miss the press.
            Q_EMIT button->pressed();
        }
        // The alignment keeps each button at its own size; without it the button could be
        // stretched over its cell, whose width follows the widest item in the column.
        grid->addWidget(button, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    };
    add(0, 0, QStringLiteral("Quiet"), false, false, false, true);
    add(0, 1, QStringLiteral("Prominent"), true, false, false, true);
    add(0, 2, QStringLiteral("Pressed"), false, false, true, true);
    add(0, 3, QStringLiteral("Pressed"), true, false, true, true);
    add(1, 0, QStringLiteral("Large"), false, true, false, true);
    add(1, 1, QStringLiteral("Continue"), true, true, false, true);
    add(1, 2, QStringLiteral("Disabled"), false, false, false, false);
    add(1, 3, QStringLiteral("Disabled"), true, false, false, false);
    return view;
}

std::unique_ptr<QWidget> switches() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    // These two have to be separate variables: one shared variable would put both switches in the
    // same state.
    static bool on = true, off = false;
    column->addWidget(new GlowSwitch(QStringLiteral("Snap to screen edges"), Binding<bool>::over(on), view.get()));
    column->addWidget(new GlowSwitch(QStringLiteral("Show the menu-bar icon"), Binding<bool>::over(off), view.get()));
    // The hidden-label setting is put on this holder, not on the stage, so the two labelled
    // switches above stay outside it. The four switches that follow are children of the holder.
    auto* alone = new QWidget(view.get());
    ViewEnvironment::setLabelsHidden(alone, true);
    auto* row = new QHBoxLayout(alone);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new GlowSwitch(QStringLiteral("On"), Binding<bool>::constant(true), alone));
    row->addWidget(new GlowSwitch(QStringLiteral("Off"), Binding<bool>::constant(false), alone));
    // A disabled switch is shown both on and off, since the two differ in their looks as well as
    // in their value.
    for (bool value : {true, false}) {
        auto* disabled = new GlowSwitch(QStringLiteral("Disabled"), Binding<bool>::constant(value), alone);
        disabled->setEnabled(false);
        row->addWidget(disabled);
    }
    row->addStretch(1);
    column->addWidget(alone);
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> chips() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 24, 24, 24);
    // Has to equal one of the three options for a chip to be chosen; here it is the middle one.
    static std::string chosen = "Sometimes";
    column->addWidget(new ChipPicker<std::string>(QStringLiteral("Show"), {"Always", "Sometimes", "Never"},
                                                  Binding<std::string>::over(chosen),
                                                  [](const std::string& s) { return qstr(s); }, view.get()),
                      0, Qt::AlignLeft);
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> sliders() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    // Turns a value into its label: 35 gives 35 px, as Qt writes a whole double without decimals.
    const auto points = [](double v) { return QStringLiteral("%1 px").arg(v); };
    // The two sliders differ in value, title and the flag after the formatter. Both values lie
    // within 0 to 100 and are multiples of 5.
    column->addWidget(new GlassSlider(QStringLiteral("Gap"), Binding<double>::constant(35), 0, 100, 5, points, true, view.get()));
    column->addWidget(new GlassSlider(QStringLiteral("Margin"), Binding<double>::constant(80), 0, 100, 5, points, false, view.get()));
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> card() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(new SectionLabel(QStringLiteral("Window gaps"), view.get()));
    auto* glass = new GlassCard(14, view.get());
    // Making the layout with the card as its parent installs it there, so the switch and slider
    // are laid out inside the glass with its own margins. The card itself is then added to the
    // outer column below the label.
    auto* inside = new QVBoxLayout(glass);
    inside->setContentsMargins(16, 14, 16, 14);
    inside->setSpacing(12);
    static bool gaps = true;
    inside->addWidget(new GlowSwitch(QStringLiteral("Leave gaps between windows"), Binding<bool>::over(gaps), glass));
    // The value 12 lies within 0 to 40 and is a multiple of 2, so it agrees with the numbers
    // passed after it.
    inside->addWidget(new GlassSlider(QStringLiteral("Gap"), Binding<double>::constant(12), 0, 40, 2,
                                      [](double v) { return QStringLiteral("%1 px").arg(v); }, true, glass));
    column->addWidget(glass);
    column->addStretch(1);
    return view;
}

} // namespace

void addGlassControlsShots(ShotBook& book) {
    book.addInBothLooks("glass-pills", QSize(520, 140), pills);
    book.addInBothLooks("glass-switches", QSize(360, 160), switches);
    book.addInBothLooks("glass-chips", QSize(360, 80), chips);
    book.addInBothLooks("glass-slider", QSize(360, 120), sliders);
    book.addInBothLooks("glass-card", QSize(420, 200), card);
    // The stage with nothing on it is the whole sample here, since the other sheets in this group
    // use it as their background.
    book.addInBothLooks("backdrop", QSize(900, 400), [] { return stage(); });
}

} // namespace wendrix::shots
