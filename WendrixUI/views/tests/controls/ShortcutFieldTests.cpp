/*
 * Checks the field that records a keyboard shortcut, over a simulated hot-key service and
 * simulated key labels. Starting to record puts a hold on the key registry, which takes its
 * bindings off the service; ending the recording lifts the hold and registers them again. A press
 * reaches the focused widget as an X keycode, is turned into a stored key code, and is then taken,
 * refused or swallowed, or it clears or cancels. The field reports through a callback and leaves
 * its own shortcut alone, so the caller has to pass a new value back.
 */
#include "ViewTest.h"

#include "platform/sim/SimHotKeyService.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/x11/StoredKeyCodes.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/system/HotKeys.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

namespace wendrix {
namespace {

// X keycodes of a US keyboard (evdev code + 8).
constexpr std::uint32_t xK = 45, xF5 = 71, xEscape = 9, xBackspace = 22, xAltLeft = 64, xSpace = 65;

// The registry over a simulated hot-key service with one binding, handed to every field.
struct RecorderTest : ViewTest {
    // The registry below keeps a pointer to this service, so the service is declared first and
    // outlives it.
    platform::SimHotKeyService service;
    HotKeys keys{&service};
    platform::SimKeyLabels labels;
    int beeps = 0;

    void SetUp() override {
        ViewTest::SetUp();
        // With one binding set, the service's count tells the two states apart: 1 when nothing
        // holds the keys, 0 while a field records.
        keys.set({{"leftHalf", Shortcut{123, Shortcut::Modifiers::control | Shortcut::Modifiers::option}}}, [](const std::string&) {});
    }
    // The bundle points at members of the fixture and its beep captures this, so a field made with
    // it must not outlive the fixture. The windows are locals of the test bodies and are gone
    // before then.
    ShortcutField::Services services() {
        ShortcutField::Services services;
        services.hotKeys = &keys;
        services.labels = &labels;
        // Turns an X keycode into the code that shortcuts store: 45 for K becomes 40, and 71 for
        // F5 becomes 96.
        services.keyCode = [](std::uint32_t scanCode) { return platform::x11::StoredKeyCodes::fromX(scanCode); };
        services.beep = [this] { ++beeps; };
        return services;
    }
    // Both halves are needed: no hold is left, and the binding is back at the service.
    bool bindingsRegistered() const { return !keys.isHeld() && service.registered().size() == 1; }
};

// A field in a shown, active window beside a button, with what it reported.
struct Window {
    // The field and the button are its children and are deleted with it, so the raw pointers below
    // need no delete. The callbacks capture this, so the struct must stay where it was built.
    QWidget window;
    // One entry for each report. An empty vector means that nothing was reported; an entry without
    // a value means that the shortcut was cleared.
    std::vector<std::optional<Shortcut>> changes;
    ShortcutField* field;
    QPushButton* button;
    int buttonClicks = 0;
    explicit Window(ShortcutField::Services services, std::optional<Shortcut> shortcut = std::nullopt, bool allowAny = false,
                    bool clashes = false) {
        // The field takes clashes before allowAny, while this constructor takes them the other way
        // round; both are bool, so a swap would still compile.
        field = new ShortcutField(QStringLiteral("Left half"), shortcut, clashes, allowAny,
                                  [this](std::optional<Shortcut> s) { changes.push_back(s); }, std::move(services), &window);
        field->move(10, 10);
        button = new QPushButton(QStringLiteral("Other"), &window);
        button->setGeometry(10, 60, 80, 24);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        ViewEnvironment::setAccent(&window, Accent(AccentPair::fenro()));
        ViewEnvironment::setOffscreen(&window, true);
        window.resize(200, 100);
        window.show();
        // Keyboard focus needs an active window, and press() sends its events to the focused
        // widget.
        QApplication::setActiveWindow(&window);
    }
    // The user presses a key: the X keycode with Qt's modifiers, sent where the focus is.
    void press(std::uint32_t xKeycode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The Qt key is left unknown because the field goes by the native scan code, which carries
        // the X keycode here.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, modifiers, xKeycode, 0, 0);
        // With nothing focused the key goes to the window itself, so a press can still be sent
        // while no field has the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QCoreApplication::sendEvent(target, &event);
    }
};

using ShortcutFields = RecorderTest;

TEST_F(ShortcutFields, IdleFieldShowsNotSetAndRecordsACombination) {
    Window w(services());
    EXPECT_EQ(w.field->size(), QSize(176, 26));
    EXPECT_EQ(w.field->currentLabel().text, QStringLiteral("Not set"));
    EXPECT_EQ(w.field->toolTip(), QString::fromStdString(Copy::Shortcuts::help()));
    QTest::mouseClick(w.field, Qt::LeftButton);
    ASSERT_TRUE(w.field->recording());
    // The hold is entered under its own name and empties the service, so that a bound combination
    // can be recorded rather than fire its action.
    EXPECT_TRUE(keys.holds().contains(HotKeys::recording));
    EXPECT_TRUE(service.registered().empty());
    EXPECT_EQ(w.field->currentLabel().text, QStringLiteral("Type the keys"));
    // Static, so it is shared between fields: set while one of them records and empty again
    // afterwards.
    EXPECT_TRUE(ShortcutField::activeStop());

    w.press(xK, Qt::MetaModifier | Qt::AltModifier);
    ASSERT_EQ(w.changes.size(), 1u);
    // Alt becomes option and Meta becomes command, which the display text spells as Super.
    const Shortcut expected{40, Shortcut::Modifiers::option | Shortcut::Modifiers::command};
    EXPECT_EQ(w.changes[0], expected);
    EXPECT_EQ(expected.displayText("K"), "Alt+Super+K");
    EXPECT_FALSE(w.field->recording());
    EXPECT_TRUE(bindingsRegistered());
    EXPECT_FALSE(ShortcutField::activeStop());
    // The caller passes the new value back; the layout names the key.
    w.field->setShortcut(w.changes[0]);
    EXPECT_EQ(w.field->currentLabel().text, QStringLiteral("Alt+Super+K"));
    // After recording, keys reach the application again.
    w.press(xK, Qt::MetaModifier | Qt::AltModifier);
    // The same press as before adds no second report, since the field no longer records.
    EXPECT_EQ(w.changes.size(), 1u);
}

TEST_F(ShortcutFields, KeyPressesWhileRecording) {
    using M = Shortcut::Modifiers;
    struct Case {
        const char* name;
        std::uint32_t key;
        Qt::KeyboardModifiers modifiers;
        bool allowAny;
        // Reported: none at all, or one change (itself none when cleared).
        std::optional<std::optional<Shortcut>> change;
        bool stillRecording;
        int beeps;
    };
    // Without allowAny a key needs Control, Alt or Super, and Shift alone doesn't count; function
    // keys such as F5 are exempt. A refusal beeps and goes on recording. With allowAny a bare K is
    // taken, yet Escape still cancels and Delete still clears. A lone modifier or a key without a
    // code is neither reported nor refused, so it makes no beep.
    const Case cases[] = {
        {"K alone is refused", xK, Qt::NoModifier, false, std::nullopt, true, 1},
        {"F5 alone is taken", xF5, Qt::NoModifier, false, std::optional<Shortcut>(Shortcut{96, M()}), false, 0},
        {"Shift-K is refused", xK, Qt::ShiftModifier, false, std::nullopt, true, 1},
        {"Shift-F5 is taken", xF5, Qt::ShiftModifier, false, std::optional<Shortcut>(Shortcut{96, M::shift}), false, 0},
        {"Control-Space is taken", xSpace, Qt::ControlModifier, false, std::optional<Shortcut>(Shortcut{49, M::control}), false, 0},
        {"Escape cancels", xEscape, Qt::NoModifier, false, std::nullopt, false, 0},
        {"Escape cancels with any key allowed", xEscape, Qt::NoModifier, true, std::nullopt, false, 0},
        {"Delete clears", xBackspace, Qt::NoModifier, false, std::optional<Shortcut>(), false, 0},
        {"Delete clears with any key allowed", xBackspace, Qt::NoModifier, true, std::optional<Shortcut>(), false, 0},
        {"K alone with any key allowed", xK, Qt::NoModifier, true, std::optional<Shortcut>(Shortcut{40, M()}), false, 0},
        {"a modifier alone waits", xAltLeft, Qt::AltModifier, false, std::nullopt, true, 0},
        {"a key without a code is swallowed", 0, Qt::ControlModifier, false, std::nullopt, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and would carry the beep of one row into the next.
        beeps = 0;
        // No row reports this value, so a field that wrote a change into its own shortcut would
        // show up below.
        const Shortcut before{0, M::command};
        Window w(services(), before, c.allowAny);
        w.field->startRecording();
        w.press(c.key, c.modifiers);
        if (c.change) {
            // An assertion, so that the index on the next line is valid; a failure here also ends
            // the remaining rows.
            ASSERT_EQ(w.changes.size(), 1u);
            EXPECT_EQ(w.changes[0], *c.change);
        } else {
            EXPECT_TRUE(w.changes.empty());
        }
        EXPECT_EQ(w.field->recording(), c.stillRecording);
        // The hold lasts exactly as long as the recording, including after a refused key.
        EXPECT_EQ(keys.isHeld(), c.stillRecording);
        EXPECT_EQ(beeps, c.beeps);
        if (c.beeps) {
            EXPECT_EQ(w.field->currentLabel().text, QStringLiteral("Add Ctrl, Alt or Super"));
        }
        // The field never changes its own shortcut.
        EXPECT_EQ(w.field->shortcut(), before);
        // Ends the rows that still record. The others have already stopped, and the bindings must
        // be registered in either case.
        w.field->stopRecording();
        EXPECT_TRUE(bindingsRegistered());
    }
}

TEST_F(ShortcutFields, RefusalIsForgottenAtTheNextStart) {
    Window w(services());
    w.field->startRecording();
    // K without a modifier is refused, which sets the flag that the next start has to reset.
    w.press(xK);
    EXPECT_TRUE(w.field->refused());
    w.field->stopRecording();
    w.field->startRecording();
    EXPECT_FALSE(w.field->refused());
    EXPECT_EQ(w.field->currentLabel().text, QStringLiteral("Type the keys"));
}

TEST_F(ShortcutFields, SecondFieldStopsTheFirstAndTakesTheKeys) {
    Window w(services());
    std::vector<std::optional<Shortcut>> secondChanges;
    // Made over the same registry as the first field, so the two compete for one hold.
    auto* second = new ShortcutField(QStringLiteral("Right half"), std::nullopt, false, false,
                                     [&](std::optional<Shortcut> s) { secondChanges.push_back(s); }, services(), &w.window);
    // Directly below the first field: its top at 10 plus its height of 26.
    second->move(10, 36);
    // A child added to a window that is already shown stays hidden until it is shown itself.
    second->show();
    const QImage idle = harness.grab(*w.field);
    QTest::mouseClick(w.field, Qt::LeftButton);
    EXPECT_NE(harness.grab(*w.field), idle);
    // No explicit stop comes first: starting the second field is what ends the first.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(w.field->recording());
    EXPECT_TRUE(second->recording());
    // The first field has to look exactly as it did before it recorded, with no trace of the
    // recording colours.
    EXPECT_EQ(harness.grab(*w.field), idle);
    EXPECT_TRUE(keys.isHeld());
    EXPECT_TRUE(service.registered().empty());
    // The hold was lifted between the two, then put in force again.
    const auto& calls = service.calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) { return c.kind == platform::SimHotKeyService::Call::Kind::registered; }));

    // The key goes to the focused widget, which is now the second field, so the first must report
    // nothing.
    w.press(xK, Qt::ControlModifier);
    EXPECT_TRUE(w.changes.empty());
    ASSERT_EQ(secondChanges.size(), 1u);
    EXPECT_EQ(secondChanges[0], (Shortcut{40, Shortcut::Modifiers::control}));
    EXPECT_TRUE(bindingsRegistered());
}

TEST_F(ShortcutFields, EveryWayOutReleasesTheHold) {
    struct Case {
        const char* name;
        // Performs one way out. The second argument is a slot that keeps another window alive
        // until the row's checks are done.
        std::function<void(Window&, std::unique_ptr<QWidget>&)> leave;
    };
    const Case cases[] = {
        {"the application goes inactive", [](Window&, auto&) { Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive); }},
        {"another window becomes active", [](Window&, std::unique_ptr<QWidget>& other) {
             other = std::make_unique<QWidget>();
             other->show();
             QApplication::setActiveWindow(other.get());
         }},
        {"the field is hidden", [](Window& w, auto&) { w.field->hide(); }},
        {"the window is hidden", [](Window& w, auto&) { w.window.hide(); }},
        {"the field is destroyed", [](Window& w, auto&) {
             // Deleting a child takes it off its parent, so the window won't delete it again. The
             // pointer is then cleared to let the checks below skip the field.
             delete w.field;
             w.field = nullptr;
         }},
        {"the field is clicked again", [](Window& w, auto&) { QTest::mouseClick(w.field, Qt::LeftButton); }},
        {"the default action", [](Window& w, auto&) {
             // The accessible press action is a toggle: on a field that records, it stops.
             QAccessible::queryAccessibleInterface(w.field)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w(services());
        std::unique_ptr<QWidget> other;
        QTest::mouseClick(w.field, Qt::LeftButton);
        ASSERT_TRUE(keys.isHeld());
        c.leave(w, other);
        if (w.field) {
            EXPECT_FALSE(w.field->recording());
        }
        // Also checked once the field is gone, so its destructor has to lift the hold as well.
        EXPECT_TRUE(bindingsRegistered());
        EXPECT_FALSE(ShortcutField::activeStop());
        // Leaving is a cancel: it reports neither a shortcut nor a clear.
        EXPECT_TRUE(w.changes.empty());
    }
}

// A field holds off only the registry it was made over: another registry of the same process,
// given to another field, keeps its keys registered.
TEST_F(ShortcutFields, AFieldHoldsOffOnlyTheRegistryItWasGiven) {
    platform::SimHotKeyService otherService;
    HotKeys other{&otherService};
    other.set({{"rightHalf", Shortcut{124, Shortcut::Modifiers::control}}}, [](const std::string&) {});
    // A copy that differs only in the registry; labels, key codes and beep stay shared with the
    // first field.
    ShortcutField::Services otherServices = services();
    otherServices.hotKeys = &other;
    Window w(services());
    Window beside(otherServices);
    w.field->startRecording();
    EXPECT_TRUE(keys.isHeld());
    EXPECT_FALSE(other.isHeld());
    EXPECT_EQ(otherService.registered().size(), 1u);
    // One field records at a time even across registries. This start stops the first field, which
    // gives its keys back, and puts the hold on the other registry instead.
    beside.field->startRecording();
    EXPECT_FALSE(w.field->recording()) << "the first field stopped";
    EXPECT_TRUE(bindingsRegistered());
    EXPECT_TRUE(other.isHeld());
    beside.field->stopRecording();
    EXPECT_FALSE(other.isHeld());
    EXPECT_EQ(otherService.registered().size(), 1u);
}

TEST_F(ShortcutFields, ClickElsewhereEndsRecordingAndReachesTheControl) {
    Window w(services());
    QTest::mouseClick(w.field, Qt::LeftButton);
    // The click ends the recording and is not swallowed on the way, so the button counts it.
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_FALSE(w.field->recording());
    EXPECT_EQ(w.buttonClicks, 1);
    EXPECT_TRUE(bindingsRegistered());
}

TEST_F(ShortcutFields, ShowsRecordingWithoutRecording) {
    Window w(services());
    const QImage idle = harness.grab(*w.field);
    // Set on the window and picked up by the field inside it. It changes only what is displayed:
    // no recording starts and no hold is taken.
    ViewEnvironment::setShowsShortcutRecording(&w.window, true);
    EXPECT_EQ(w.field->currentLabel().text, QStringLiteral("Type the keys"));
    EXPECT_EQ(w.field->accessibleValue(), QStringLiteral("Type the keys"));
    // The capsule keeps its idle colours at its edge.
    const QImage shown = harness.grab(*w.field);
    // One point on the top edge and one inside the left end at mid height, 13 being half of 26;
    // both must match the idle image.
    EXPECT_EQ(shown.pixelColor(64, 0), idle.pixelColor(64, 0));
    EXPECT_EQ(shown.pixelColor(14, 13), idle.pixelColor(14, 13));
    // The display flag alone must not make the field accept keys.
    w.press(xK, Qt::ControlModifier);
    EXPECT_TRUE(w.changes.empty());
    EXPECT_FALSE(keys.isHeld());
}

TEST_F(ShortcutFields, LabelsAndCapsules) {
    const Shortcut k{40, Shortcut::Modifiers::option | Shortcut::Modifiers::command};
    using Style = ShortcutField::LabelStyle;
    struct Case {
        const char* name;
        bool recording, shows, refused;
        std::optional<Shortcut> shortcut;
        bool clashes;
        ShortcutField::Label label;
    };
    // The rows fix the order of precedence. A refusal comes before the recording prompt, the
    // prompt before the shortcut, and a clash counts only when a shortcut is set: "not set" has
    // clashes true and still gets the plain style.
    const Case cases[] = {
        {"refused while recording", true, false, true, k, false, {QStringLiteral("Add Ctrl, Alt or Super"), Style::recording}},
        {"refused while shown as recording", false, true, true, k, false, {QStringLiteral("Add Ctrl, Alt or Super"), Style::recording}},
        {"recording", true, false, false, k, true, {QStringLiteral("Type the keys"), Style::recording}},
        {"shown as recording", false, true, false, std::nullopt, false, {QStringLiteral("Type the keys"), Style::recording}},
        {"not set", false, false, false, std::nullopt, true, {QStringLiteral("Not set"), Style::notSet}},
        {"set", false, false, false, k, false, {QStringLiteral("Alt+Super+K"), Style::shortcut}},
        {"clashing", false, false, false, k, true, {QStringLiteral("Alt+Super+K"), Style::clashing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the key's name from the layout; the lower-case "k" appears as "K"
        // in the label.
        EXPECT_EQ(ShortcutField::label(c.recording, c.shows, c.refused, c.shortcut, c.clashes, std::string("k")), c.label);
    }

    const Accent accent(AccentPair::fenro());
    for (Appearance look : {Appearance::dark, Appearance::light}) {
        // Recording and clashing are both true here, and the recording colours win.
        const auto recording = ShortcutField::capsule(true, true, accent, look);
        EXPECT_EQ(recording.fill, accent.top.in(look).withOpacity(0.16));
        EXPECT_EQ(recording.border, accent.top.in(look).withOpacity(0.9));
        EXPECT_EQ(recording.borderWidth, 1.5);
        // A clash shows in the border, in the danger colour and at the same 1.5 width as
        // recording; the idle border is 1 wide.
        const auto clashing = ShortcutField::capsule(false, true, accent, look);
        EXPECT_EQ(clashing.border, Ink::danger().in(look).withOpacity(0.7));
        EXPECT_EQ(clashing.borderWidth, 1.5);
        const auto idle = ShortcutField::capsule(false, false, accent, look);
        EXPECT_EQ(idle.fill, Surface::fill().in(look));
        EXPECT_EQ(idle.border, Surface::stroke().in(look));
        EXPECT_EQ(idle.borderWidth, 1);
    }

    // The four modifiers are separate bits, so together they give 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(ShortcutField::modifiersOf(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier).rawValue, 15);
    EXPECT_EQ(ShortcutField::modifiersOf(Qt::MetaModifier), Shortcut::Modifiers::command);
    // The keypad flag is dropped, so a keypad key counts as pressed without a modifier.
    EXPECT_EQ(ShortcutField::modifiersOf(Qt::KeypadModifier), Shortcut::Modifiers());

    // A long label shrinks to 80 % at most.
    const QFont font = ShortcutField::labelFont(Style::recording);
    const QString text = QStringLiteral("Add Ctrl, Alt or Super");
    // A width of 10 is far too small for this text, so the shrinking stops at its floor of 0.8.
    // The single letter below fits in 100 and keeps its size.
    EXPECT_NEAR(ShortcutField::fitted(font, text, 10).pointSizeF(), font.pointSizeF() * 0.8, 1e-9);
    EXPECT_EQ(ShortcutField::fitted(font, QStringLiteral("K"), 100).pointSizeF(), font.pointSizeF());
}

TEST_F(ShortcutFields, ClashingBorderAndClearButton) {
    const Shortcut k{40, Shortcut::Modifiers::command};
    // Both fields hold the same shortcut and differ only in the clash flag, so a difference at the
    // edge comes from the border.
    Window plain(services(), k), clashing(services(), k, false, true);
    const QColor edge = harness.grab(*clashing.field).pixelColor(64, 0);
    EXPECT_NE(edge, harness.grab(*plain.field).pixelColor(64, 0));
    EXPECT_GT(edge.red(), edge.green());

    // The clear button shows while the pointer is over a set field and reports none.
    EXPECT_FALSE(plain.field->clearButton()->isVisible());
    // The pointer's entry is sent by hand. The field sits at (10, 10) in the window, so (20, 10)
    // inside it is (30, 20) there.
    QEnterEvent enter(QPointF(20, 10), QPointF(30, 20), QPointF(30, 20));
    QCoreApplication::sendEvent(plain.field, &enter);
    ASSERT_TRUE(plain.field->clearButton()->isVisible());
    EXPECT_EQ(plain.field->clearButton()->toolTip(), QStringLiteral("Clear shortcut"));
    QTest::mouseClick(plain.field->clearButton(), Qt::LeftButton);
    ASSERT_EQ(plain.changes.size(), 1u);
    EXPECT_EQ(plain.changes[0], std::nullopt);
    // The click belongs to the button alone and must not start a recording in the field beneath
    // it.
    EXPECT_FALSE(plain.field->recording());
    // Not while recording.
    plain.field->startRecording();
    // The field still holds its shortcut, since a report doesn't change it, so it is the recording
    // that hides the button.
    EXPECT_FALSE(plain.field->clearButton()->isVisible());
}

TEST_F(ShortcutFields, AccessibleElement) {
    Window w(services(), Shortcut{40, Shortcut::Modifiers::command});
    // Qt owns the interface, so it is not deleted here.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(w.field);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Button);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Left half"));
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("Super+K"));
    EXPECT_EQ(element->text(QAccessible::Description), QString::fromStdString(Copy::Shortcuts::help()));
    // The clear button is not exposed as a child; clearing is offered as a named action instead.
    EXPECT_EQ(element->childCount(), 0);
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QStringLiteral("Clear shortcut")));
    // This only reports the clear. The caller here doesn't pass the empty value back, so the field
    // keeps Super+K for the steps below.
    actions->doAction(QStringLiteral("Clear shortcut"));
    ASSERT_EQ(w.changes.size(), 1u);
    EXPECT_EQ(w.changes[0], std::nullopt);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(w.field->recording());
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("Type the keys"));
    // The shortcut is still set, so the action is missing because the field records.
    EXPECT_FALSE(actions->actionNames().contains(QStringLiteral("Clear shortcut")));

    Window unset(services());
    // An unset field reads out its placeholder text, not an empty value.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(unset.field)->text(QAccessible::Value), QStringLiteral("Not set"));
}

} // namespace
} // namespace wendrix
