// A settings card with a title and three rows, and one without a title holding a single row; the
// settings shell with a tab taller than its area (scrolling, faded at the bottom) and a short one.

#include "Stage.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/views/controls/GlassStepper.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/settings/SettingsRowTitle.h"
#include "wendrix/views/settings/SettingsGroup.h"
#include "wendrix/views/settings/SettingsRow.h"
#include "wendrix/views/settings/SettingsShell.h"
#include "wendrix/views/settings/SettingsSwitch.h"
#include "wendrix/views/settings/SettingsTab.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/settings/TabScroll.h"
#include "platform/qt/QtText.h"

#include <QVBoxLayout>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wendrix::shots {

using platform::qt::qstr;

namespace {

// Builds settings pictures of two kinds: loose cards on a stage, and a whole shell with its tabs.
// The cards hold bare row titles that need padding added, while the shell's tabs use finished rows
// with switches, steppers and a button. The shell is given callbacks for a tab's title and page,
// and the page builders make new widgets at each call. Values come from constant bindings, so no
// settings store is needed.
QWidget* padded(SettingsRowTitle* title) {
    // A row's 12 points above and below.
    auto* row = new QWidget;
    auto* box = new QVBoxLayout(row);
    box->setContentsMargins(0, 12, 0, 12);
    // Adding the title to the row's layout makes it a child of the row, so the caller has one
    // widget to hand on.
    box->addWidget(title);
    return row;
}

std::unique_ptr<QWidget> cards() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);
    auto* titled = new SettingsGroup(QStringLiteral("Windows"), view.get());
    titled->addRow(padded(new SettingsRowTitle(QStringLiteral("Snap to edges"), QStringLiteral("Drag a window to a screen edge to place it"))));
    titled->addRow(padded(new SettingsRowTitle(QStringLiteral("Gaps"), QString())));
    titled->addRow(padded(new SettingsRowTitle(QStringLiteral("Restore size"), QStringLiteral("Dragging a placed window gives back its size"))));
    column->addWidget(titled);
    // No title is passed, which gives the card without a heading.
    auto* plain = new SettingsGroup(std::nullopt, view.get());
    plain->addRow(padded(new SettingsRowTitle(QStringLiteral("Start at login"), std::nullopt)));
    column->addWidget(plain);
    // Without the stretch the two cards would share out the spare height between them.
    column->addStretch(1);
    return view;
}

// The constant binding holds the switch at `on`, so the picture doesn't depend on stored settings.
QWidget* switchRow(const QString& title, std::optional<QString> detail, bool on) {
    return new SettingsSwitch(title, std::move(detail), Binding<bool>::constant(on));
}

QWidget* stepperRow(const QString& title, std::optional<QString> detail, std::int64_t value) {
    // The title is passed to the stepper as well as to the row around it. The formatter writes the
    // bare number, so 8 reads "8" with no unit.
    auto* stepper = new GlassStepper(title, Binding<std::int64_t>::constant(value), 0, 40, 1, false,
                                     [](std::int64_t v) { return QString::number(v); });
    return new SettingsRow(title, std::move(detail), stepper);
}

// A tab of four cards, taller than the area.
QWidget* longTab() {
    // The page has no parent yet, because the shell's callback returns it as a bare pointer. The
    // cards below are also made without one and become the page's children when the column takes
    // them in.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    auto* dragging = new SettingsGroup(QStringLiteral("Dragging"));
    dragging->addRow(switchRow(QStringLiteral("Snap to edges"), QStringLiteral("Drag a window to a screen edge to place it"), true));
    dragging->addRow(switchRow(QStringLiteral("Restore size"), QStringLiteral("Dragging a placed window gives back its size"), false));
    dragging->addRow(switchRow(QStringLiteral("Show the outline"), std::nullopt, true));
    column->addWidget(dragging);
    auto* gaps = new SettingsGroup(QStringLiteral("Gaps"));
    gaps->addRow(stepperRow(QStringLiteral("Between windows"), std::nullopt, 8));
    gaps->addRow(stepperRow(QStringLiteral("At screen edges"), QStringLiteral("Room kept free along each edge"), 4));
    column->addWidget(gaps);
    auto* start = new SettingsGroup(QStringLiteral("Start"));
    start->addRow(switchRow(QStringLiteral("Start at login"), std::nullopt, true));
    // The third argument is the row's control, here a button; the short tab passes null for a row
    // with text alone.
    start->addRow(new SettingsRow(QStringLiteral("Shortcuts"), QStringLiteral("Back to the shortcuts you started with"),
                                  new PillButton(QStringLiteral("Reset"), false, false)));
    column->addWidget(start);
    // The fourth card goes without a title, so the tab shows both kinds of card.
    auto* more = new SettingsGroup(std::nullopt);
    more->addRow(switchRow(QStringLiteral("Play a sound"), QStringLiteral("When a command cannot be carried out"), false));
    more->addRow(switchRow(QStringLiteral("Flash the window"), std::nullopt, true));
    column->addWidget(more);
    return page;
}

// A tab of one card.
QWidget* shortTab() {
    // The card itself serves as the page, with no widget around it.
    auto* card = new SettingsGroup(QStringLiteral("Version"));
    card->addRow(new SettingsRow(QStringLiteral("Fenro 1.0"), QStringLiteral("Updates come with the package"), nullptr));
    return card;
}

// The shown tab is fixed by a constant binding, so one function serves both pictures. Both tabs
// are listed in either case.
std::unique_ptr<QWidget> shell(SettingsTab shown) {
    auto view = std::make_unique<SettingsShell>(
        QStringLiteral("Fenro"), std::vector<SettingsTab>{SettingsTab::general, SettingsTab::about}, Binding<SettingsTab>::constant(shown),
        std::function<QString(const SettingsTab&)>([](const SettingsTab& tab) {
            // Whatever isn't the general tab gets the about title, and the page callback below
            // splits the same way. A third tab in the list would need its own case in both.
            return qstr(tab == SettingsTab::general ? Copy::Settings::tabGeneral() : Copy::Settings::tabAbout());
        }),
        520, std::function<QWidget*(const SettingsTab&)>([](const SettingsTab& tab) {
            return tab == SettingsTab::general ? longTab() : shortTab();
        }));
    // This view isn't made by stage(), so its accent is set here by hand.
    ViewEnvironment::setAccent(view.get(), Accent(AccentPair::fenro()));
    ViewEnvironment::setOffscreen(view.get(), true);
    // One screen 700 high: the tab area holds at most 540.
    view->tabScroll()->setVisibleHeights([] { return std::vector<double>{700}; });
    return view;
}

} // namespace

void addSettingsShots(ShotBook& book) {
    book.addInBothLooks("settings-card", QSize(420, 330), cards);
    // The height is a sum so that its middle term can be matched to the 540 limit that follows
    // from the screen height in shell(): 54 + 540 + 18 = 612. Change them together.
    book.addInBothLooks("settings-shell.long-tab", QSize(520, 54 + 540 + 18), [] { return shell(SettingsTab::general); });
    // Taking off the same 54 and 18 leaves 77 points for the single card.
    book.addInBothLooks("settings-shell.short-tab", QSize(520, 149), [] { return shell(SettingsTab::about); });
}

} // namespace wendrix::shots
