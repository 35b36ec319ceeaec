/*
 * Checks the English texts that Words builds for settings, panels, alerts and notes, down to each
 * space and quotation mark. Most tests hand pairs of built and expected text to expectAll, and
 * many rows differ in one argument to show what it changes. Two tests run inside InGerman, which
 * changes locale state shared by the whole process and puts it back when it goes out of scope.
 */
#include "fenro/words/Words.h"

#include "wendrix/texts/Formatting.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <optional>
#include <string>
#include <vector>

using namespace fenro;

namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

// A wrong pair doesn't stop the loop, so one run shows every mismatch. Failures are reported at
// the line below and not at the row, so find the row by the two strings printed. All texts are
// built before this is called, in the locale that holds at that time.
void expectAll(const Cases& cases) {
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

// Puts the process in a German locale (ICU's default and the kit's formatting locale) for one test.
class InGerman {
public:
    // Both old locales are saved by the member initialisers, before the body sets the new ones.
    // Saving them in the body after the change would store German and leave later tests in it.
    InGerman() : icu_(icu::Locale::getDefault()), formatting_(wendrix::Formatting::locale()) {
        // ICU calls do nothing when the status passed in already holds an error, so it must start
        // at U_ZERO_ERROR.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("de_DE"), status);
        wendrix::Formatting::setLocale("de_DE");
    }
    // Runs however the test body ends, also when an assertion returns early, so tests that run
    // later in the same process get the locales they expect.
    ~InGerman() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu_, status);
        wendrix::Formatting::setLocale(formatting_);
    }

private:
    // A copy of its own, so setting a new default doesn't change the saved one.
    icu::Locale icu_;
    std::string formatting_;
};

} // namespace

// The number picks the wording: 15 and 26 speak of the screen's edges, 27 and 28 of the left or
// right edge. In dragBoth the last flag counts only when the one before it is true: then true
// gives up the top as well and leaves just the bottom edge, while false keeps top and bottom. With
// the first flag false, only the top edge is left to the window manager.
TEST(DraggingWords, SystemSettingsAndTheClashWithThem) {
    const std::string edge = "Tile windows dragged to the left or right edge";
    expectAll({
        {Words::dragMacOS(26), "Tile windows dragged to the screen's edges"},
        {Words::dragMacOS(15), "Tile windows dragged to the screen's edges"},
        {Words::dragMacOS(27), edge},
        {Words::dragMacOS(28), edge},
        // Without a stored value the setting counts as on, whatever the flag says.
        {Words::dragMacOS2(edge, false, false), "\u201c" + edge + "\u201d: never changed, taken as on"},
        {Words::dragMacOS2(edge, true, false), "\u201c" + edge + "\u201d: never changed, taken as on"},
        {Words::dragMacOS2("Top", true, true), "\u201cTop\u201d: on"},
        {Words::dragMacOS2("Top", false, true), "\u201cTop\u201d: off"},
        {Words::dragBoth("Fenro", false, false), "While both stay on, Fenro leaves the top edge to the window manager."},
        {Words::dragBoth("Fenro", false, true), "While both stay on, Fenro leaves the top edge to the window manager."},
        {Words::dragBoth("Fenro", true, true),
         "While both stay on, Fenro leaves the sides, the corners and the top to the window manager and snaps only along the bottom edge."},
        {Words::dragBoth("Fenro", true, false),
         "While both stay on, Fenro leaves the sides and the corners to the window manager and snaps only at the top and bottom edges."},
        {Words::dragMacOSOption(), "Tile windows dragged while Alt is held"},
        {Words::dragTurnOffOurs("Fenro"), "Turn Off in Fenro"},
    });
}

// The window manager's edge flip: named with its setting, and how to turn it off in each.
TEST(DraggingWords, TheWindowManagersEdgeFlip) {
    expectAll({
        {Words::dragFlipTitle(), "The window manager also switches desktops at the edges"},
        {Words::dragFlip("Openbox", "screenEdgeWarpTime in ~/.config/openbox/rc.xml"),
         "Openbox turns to the next desktop when a dragged window is held at a screen edge (screenEdgeWarpTime in "
         "~/.config/openbox/rc.xml). A window you hold there while its preview shows can end up on another desktop. Turn off 1 of them."},
        {Words::dragFlipOffOpenbox("~/.config/openbox/rc.xml"),
         "To turn it off in Openbox, set screenEdgeWarpTime to 0 in the mouse section of ~/.config/openbox/rc.xml, then run "
         "openbox\u00A0\u2060-\u2060\u2060-\u2060reconfigure."},
        {Words::dragFlipOffXfwm4(), "To turn it off in xfwm4, open the Window Manager settings, Advanced tab, and under \u201cWrap "
                                    "workspaces when reaching the screen edge\u201d clear \u201cWith a dragged window\u201d."},
        {Words::dragFlipOffFluxbox("~/.fluxbox/init"),
         "To turn it off in Fluxbox, clear Workspace Warping in its Configure menu, or set "
         "session.screen0.workspacewarping:\u00A0false in ~/.fluxbox/init and restart it."},
        // A command keeps together: no space or hyphen in it lets a line break there.
        {Words::commandLine("openbox --reconfigure"), "openbox\u00A0\u2060-\u2060\u2060-\u2060reconfigure"},
        {Words::commandLine("fenro"), "fenro"},
    });
}

TEST(DraggingWords, KeysZonesAndProblemApps) {
    // Shared by two rows: Alt alone, and Alt with a bit that names no key. Both must give the
    // singular "is held" and "it", so the stray bit may not be counted when the sentence chooses
    // between singular and plural.
    const std::string one = "A drag snaps only while Alt is held. Let go of it to drop a window anywhere.";
    // The key names come in a fixed order, whatever order the flags are combined in: command with
    // option reads Alt+Super, and fn with control reads Ctrl+Fn. A zone line is the zone's name, a
    // colon and the action's own text, with "Nothing" for an empty action.
    expectAll({
        {Words::dragKeys(DragKeys::none()), "No key chosen: every drag to an edge snaps."},
        {Words::dragKeys(DragKeys::option()), one},
        {Words::dragKeys(DragKeys::command() | DragKeys::option()),
         "A drag snaps only while Alt+Super are held. Let go of them to drop a window anywhere."},
        {Words::dragKeys(DragKeys::fn() | DragKeys::control()),
         "A drag snaps only while Ctrl+Fn are held. Let go of them to drop a window anywhere."},
        // Bits that name no key do not count as keys.
        {Words::dragKeys(DragKeys{32}), "No key chosen: every drag to an edge snaps."},
        {Words::dragKeys(DragKeys{32} | DragKeys::option()), one},
        {Words::zoneLine(Zone::left, ZoneAction::run(Command::leftHalf)), "Left edge: Left half"},
        {Words::zoneLine(Zone::topRight, ZoneAction::nothing()), "Top right corner: Nothing"},
        {Words::zoneLine(Zone::bottom, ZoneAction::divided(Along::sixths)), "Bottom edge: Sixths along the edge"},
    });
    const std::vector<std::string> apps{"Notes", "Mail"};
    // The apps are joined by commas alone, in the order given, with no "and" before the last.
    EXPECT_EQ(Words::dragProblems(apps),
              "Snapping by dragging is known to go wrong in Notes, Mail. Found in our own testing.");
}

// A set of flags keeps no order of its own, so the text has to supply it: Ctrl and Alt come before
// Super, Shift before Super, and Fn after Ctrl. The rows name some flags the other way round to
// show this.
TEST(PointerWords, KeyTextJoinsTheKeyNamesInFixedOrder) {
    expectAll({
        {Words::panelThrowHint(DragKeys::control() | DragKeys::option()),
         "Hold Ctrl+Alt and move the pointer to throw a window."},
        {Words::pointerKeysLine(DragKeys::command() | DragKeys::shift()), "Hold Shift+Super and move the pointer."},
        {Words::pointerKeysLine(DragKeys::control() | DragKeys::option() | DragKeys::command()),
         "Hold Ctrl+Alt+Super and move the pointer."},
        {Words::pointerKeysLine(DragKeys::fn() | DragKeys::control()), "Hold Ctrl+Fn and move the pointer."},
        {Words::underPointerDetail("Fenro"),
         "A shortcut moves the window under the pointer instead. With no window there, Fenro moves the front window."},
    });
}

// A chip is the gesture's name, a comma and its keys. The names shown are those of a PC keyboard,
// so option reads Alt and control reads Ctrl. The sameAs problem carries a gesture, and its name
// opens the sentence: K::move gives "Move is held with these keys."
TEST(PointerWords, KeyChipsProblemsAndNotes) {
    using K = PointerGestureKind;
    using N = PointerKeys::Note;
    expectAll({
        {Words::pointerKeyChip(K::resize, DragKeys::option()), "Resize, Alt"},
        {Words::pointerKeyChip(K::throwing, DragKeys::fn()), "Throw, Fn"},
        {Words::pointerKeys(PointerKeys::Problem::tooFew()),
         "Hold at least 2 keys, so a click or an accent never moves a window."},
        // The problem names the other gesture, the one that already has the keys.
        {Words::pointerKeys(PointerKeys::Problem::sameAs(K::move)), "Move is held with these keys. Pick other keys."},
        {Words::pointerNote(N::shortcuts),
         "Some of your shortcuts start with these keys. They still work: pressing their key stops the pointer."},
        {Words::pointerNote(N::screenReader), "A screen reader is on, and it may take keys held like these. If a gesture doesn't start, pick other keys."},
        {Words::pointerNote(N::fnControl),
         "Fn and Ctrl together may belong to the keyboard or the window manager. Pressing any of them stops the pointer."},
    });
}

// An empty sender name is treated like a missing one, so the title never has a gap where the name
// should be. The detail text takes a finished request text and sets it in curly quotes, which is
// why its row builds urlAskIgnore first and passes the result on.
TEST(RequestWords, AskingAlert) {
    expectAll({
        {Words::urlAskTitle("Launcher", "Fenro"), "Let Launcher move windows with Fenro?"},
        {Words::urlAskTitle(std::nullopt, "Fenro"), "Let other apps move windows with Fenro?"},
        {Words::urlAskTitle("", "Fenro"), "Let other apps move windows with Fenro?"},
        {Words::urlAskIgnore(std::nullopt), "Ignore the front app"},
        {Words::urlAskListen(std::nullopt), "Stop ignoring the front app"},
        {Words::urlAskIgnore("Mail"), "Ignore Mail"},
        {Words::urlAskListen("Mail"), "Stop ignoring Mail"},
        {Words::urlAskDetail(Words::urlAskIgnore(std::nullopt)),
         "An app sent a fenro:// address that asks for \u201cIgnore the front app\u201d. Fenro can't tell which app sent it, "
         "so it asks each time. You can turn addresses off in Settings > General."},
    });
}

TEST(RequestWords, OtherWindowManagersAreAnEnglishListInAnyLocale) {
    // Needs a name: an unnamed InGerman would be destroyed at the end of its own statement, and
    // the texts below would be built in the old locale.
    InGerman german;
    // The part that is the same for any number of names, kept apart so that the rows show only how
    // the list is joined.
    const std::string tail = " also moves windows with shortcuts. If both have the same keys, both react. Give one of "
                             "them other keys, or quit it.";
    const std::vector<std::string> one{"A"}, two{"A", "B"}, three{"A", "B", "C"};
    // One name stands alone, two take "and" without a comma, and three take a comma before "and"
    // as well. A list that followed the locale would read "A und B" here.
    expectAll({
        {Words::conflictLine(one), "A" + tail},
        {Words::conflictLine(two), "A and B" + tail},
        {Words::conflictLine(three), "A, B, and C" + tail},
    });
}

// The order's detail text must change with the order, since both explain what the display numbers
// mean. The map item shows the number as passed, without adding one: 2 gives "Display 2".
TEST(RequestWords, DisplaysAndLog) {
    expectAll({
        {Words::displaysOrder(DisplayOrder::byX), "Left to right"},
        {Words::displaysOrder(DisplayOrder::rows), "Row by row"},
        {Words::displaysOrderDetail(DisplayOrder::byX),
         "By left edge only, whatever the height. Next display, previous display and Display 1 to 9 follow these numbers."},
        {Words::displaysOrderDetail(DisplayOrder::rows),
         "Top row first, each row left to right. Next display, previous display and Display 1 to 9 follow these numbers."},
        {Words::displaysMapItem(2, "Studio Display"), "Display 2, Studio Display"},
        {Words::logLead("Fenro"),
         "What Fenro did since it started, newest last. App names and window places only, never what is in a window."},
    });
}

// An empty old shortcut reads the same as none, "Back to no shortcut". The list of actions that
// lost their keys has "and" between two names, and commas too from three on. A percent sign in a
// search text is shown as typed and isn't taken as a format.
TEST(ShortcutsWords, CountsRowButtonsAndKeptKeys) {
    const std::vector<std::string> two{"Left half", "Move left"}, three{"Left half", "Move left", "Full"};
    expectAll({
        {Words::settingsShortcutsSet(4, 9), "4 of 9 have a shortcut"},
        {Words::settingsShownCount(12, 144), "12 of 144 layouts"},
        {Words::settingsBackTo("Ctrl+Alt+Super+\u2190"), "Back to Ctrl+Alt+Super+\u2190"},
        {Words::settingsBackTo(std::nullopt), "Back to no shortcut"},
        {Words::settingsBackTo(""), "Back to no shortcut"},
        {Words::settingsKeptHere("Ctrl+Alt+Super+\u2190", two), "Took Ctrl+Alt+Super+\u2190 off Left half and Move left."},
        {Words::settingsKeptHere("Ctrl+Alt+F", three), "Took Ctrl+Alt+F off Left half, Move left, and Full."},
        {Words::settingsNoMatch("50%"), "No layout matches \u201c50%\u201d."},
        {Words::settingsGroupActions("Halves"), "More for Halves"},
    });
}

// Only the joining word changes, to "und"; the sentence around it stays English. This is the
// opposite of conflictLine, which keeps "and" under the same locale, so the two lists can't be
// built by one call with the same locale.
TEST(ShortcutsWords, KeptKeysFollowTheFormattingLocale) {
    InGerman german;
    const std::vector<std::string> two{"A", "B"};
    EXPECT_EQ(Words::settingsKeptHere("K", two), "Took K off A und B.");
}

TEST(GeneralWords, ChangedSectionsInTheirFixedOrder) {
    // The braces set every count to zero, so only the sections filled in below appear. The
    // position in the array stands for the section: 0 is shortcuts and 8 is the shelf.
    Words::SectionCounts counts{};
    counts[0] = 3;  // shortcuts
    counts[8] = 1;  // shelf
    EXPECT_EQ(Words::fileChanges(counts), "Changes shortcuts: 3, shelf settings: 1.");

    Words::SectionCounts all{};
    // Each section gets its position plus one, so a number in the text tells which slot it was
    // read from: "drag settings: 3" comes from slot 2 and "other settings: 10" from slot 9. Two
    // sections swapped would show as swapped numbers.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::int64_t>(i) + 1;
    all[1] = 0;   // nothing changed among the layout settings
    all[6] = -2;  // nor among the mouse settings
    // The sections with 0 and -2 leave no trace, neither a name nor a spare comma, so the numbers
    // 2 and 7 are absent from the row.
    EXPECT_EQ(Words::fileChanges(all),
              "Changes shortcuts: 1, drag settings: 3, pointer settings: 4, your layouts: 5, workspaces: 6, "
              "ignored apps: 8, shelf settings: 9, other settings: 10.");
}

// A count of 1 takes the singular, "1 clash". The flag of panelShortcutsHelp picks what the switch
// would do next: true offers to turn the shortcuts back on, false to pause them. A damage reason
// that is missing still gives a sentence, that the file can't be opened.
TEST(GeneralWords, ScopesProblemsAndThePauseSwitch) {
    expectAll({
        {Words::ignoreScope(IgnoreScope::keys), "Keys only"},
        {Words::ignoreScope(IgnoreScope::drag), "Keys and dragging"},
        {Words::ignoreScope(IgnoreScope::everything), "Everything"},
        {Words::fileNewer("Fenro"), "This file is from a newer Fenro. Update Fenro, then import it."},
        {Words::fileNotFenro("Fenro"), "This isn't a Fenro settings file. Nothing was changed."},
        {Words::fileDamaged(), "This file can't be read. Nothing was changed."},
        {Words::fileDamagedNamed("backup.json"), "“backup.json” can't be read. Nothing was changed."},
        {Words::fileDamageReason(std::nullopt), "It can't be opened."},
        {Words::fileDamageReason(SettingsFile::Problem::Damage::recordUnreadable), "Its settings hold values of the wrong kind."},
        {Words::settingsClashes(1), "1 clash"},
        {Words::settingsClashes(2), "2 clashes"},
        {Words::panelShortcutsHelp("Fenro", true), "Turn Fenro's shortcuts back on."},
        {Words::panelShortcutsHelp("Fenro", false), "Pause Fenro's shortcuts until you turn them back on."},
        {Words::settingsIgnoreDetail("Fenro"),
         "While one of these is in front, it gets the keys, not Fenro. An app you add starts at Keys only, so Fenro "
         "still moves its windows. Pick Keys and dragging to stop snapping too, or Everything to leave its windows alone."},
        {Words::settingsIgnoreCleared(2), "Took 2 apps off the ignore list."},
        {Words::fileDetail("/home/ann/.local/share/app.fenro.Fenro"),
         "Every setting in 1 file, to keep or to use on another computer. A file named FenroSettings.json in "
         "/home/ann/.local/share/app.fenro.Fenro is read once at the next launch."},
        {Words::urlOnDetail(), "For launchers and scripts: fenro://do/leftHalf runs Left half. Fenro asks you before each one. "
                               "fenroctl and Fenro's session bus service work whether this is on or off."},
        {Words::appPrivacy("Fenro"),
         "Nothing leaves your computer. Fenro opens no network connection, and your package manager keeps it up to date."},
    });
}

// The guide's note on the held keys, from the held keys of every shortcut as they are now.
TEST(GeneralWords, TheHeldKeysNoteFollowsTheShortcutsAsTheyAre) {
    using M = wendrix::Shortcut::Modifiers;
    // The three keys that most rows build on; the texts call them Ctrl, Alt and Super.
    const M cas = M::control | M::option | M::command;
    // The parameter is spelled out as a vector so that the rows can pass plain brace lists, the
    // empty one included. With auto as its type, the compiler couldn't work out a type from
    // braces.
    const auto note = [](std::vector<M> held) { return Words::onboardingEveryShortcut(held); };
    const std::string tail = " Change any of them in Settings.";
    // The keys named first are those that all shortcuts share; the rest are extras. One shortcut
    // of three or one of two with extras gives "A few", two of three gives "Many". Ctrl alone and
    // Alt alone share nothing, so the text says the keys differ, as it does for a shortcut with no
    // held key. An empty list gets a sentence of its own.
    expectAll({
        {note({cas, cas, cas | M::shift}), "Every shortcut starts with Ctrl, Alt and Super. A few add Shift." + tail},
        {note({cas, cas}), "Every shortcut starts with Ctrl, Alt and Super." + tail},
        {note({M::command, M::command | M::shift, M::command | M::option}), "Every shortcut starts with Super. Many add Alt or Shift." + tail},
        {note({M::control | M::shift, M::control}), "Every shortcut starts with Ctrl. A few add Shift." + tail},
        {note({M::option | M::shift}), "Every shortcut starts with Alt and Shift." + tail},
        {note({M::control, M::option}), "Your shortcuts start with different keys. Settings lists them all, and you can change any of them there."},
        {note({M{}}), "Your shortcuts start with different keys. Settings lists them all, and you can change any of them there."},
        {note({}), "No shortcut is set. Give the layouts keys in Settings."},
    });
}

TEST(YoursWords, NewNamesTakeTheFirstFreeNumber) {
    // The names already taken: one list with a hole at 2, one without a hole but out of order, and
    // one that mixes both kinds of name.
    const std::vector<std::string> none, gap{"Layout 1", "Layout 3"}, full{"Layout 2", "Layout 1"},
        workspaces{"Workspace 1", "Layout 2"};
    // The lowest free number is used, not the count plus one: with 1 and 3 taken the next is 2,
    // where counting would give 3 again. Only names of the same kind take up numbers, so "Layout
    // 2" doesn't stop "Workspace 2", and the layouts in gap leave "Workspace 1" free.
    expectAll({
        {Words::yoursNewName(none), "Layout 1"},
        {Words::yoursNewName(gap), "Layout 2"},
        {Words::yoursNewName(full), "Layout 3"},
        {Words::wsNewName(workspaces), "Workspace 2"},
        {Words::wsNewName(gap), "Workspace 1"},
    });
}

// Unknown input falls to the last choice instead of failing. The kind is matched in its exact
// case, so "Grid" isn't grid and reads "Pixels", the same as "points"; a field of -1 reads
// "Height". Only 1 takes the singular, so 0 gives "0 windows". For a single display the sentence
// changes in two places, "1 display" and "it settles".
TEST(YoursWords, ChoicesAndSummaries) {
    expectAll({
        {Words::yoursKind("grid"), "Grid"},
        {Words::yoursKind("percent"), "Percent"},
        {Words::yoursKind("points"), "Pixels"},
        {Words::yoursKind("Grid"), "Pixels"},
        {Words::yoursField(0), "Left"},
        {Words::yoursField(1), "Top"},
        {Words::yoursField(2), "Width"},
        {Words::yoursField(3), "Height"},
        {Words::yoursField(-1), "Height"},
        {Words::yoursCell(1, 2), "Column 1, row 2"},
        {Words::yoursAtMost(40), "There can be at most 40."},
        {Words::yoursRemoved("Reading"), "\u201cReading\u201d is removed."},
        {Words::wsSummary(1, true), "1 window, runs when the displays change"},
        {Words::wsSummary(1, false), "1 window"},
        {Words::wsSummary(0, false), "0 windows"},
        {Words::wsSummary(3, true), "3 windows, runs when the displays change"},
        {Words::wsAutoDetail(1), "Runs by itself when you go back to 1 display, once it settles."},
        {Words::wsAutoDetail(2), "Runs by itself when you go back to these 2 displays, once they settle."},
    });
}

// Here the skips arrive as finished sentences and are added in order, each after one space. With
// none, the text ends at the full stop after the count, without a space left over. The count has
// its own plural, so 1 gives "1 window placed".
TEST(YoursWords, RunNoteJoinsTheSkipsWithSpaces) {
    const std::vector<std::string> none, one{"Mail isn't open."}, two{"Mail isn't open.", "Display 3 isn't connected."};
    expectAll({
        {Words::wsRan("Work", 0, one), "Work: 0 windows placed. Mail isn't open."},
        {Words::wsRan("Work", 1, none), "Work: 1 window placed."},
        {Words::wsRan("Work", 2, two), "Work: 2 windows placed. Mail isn't open. Display 3 isn't connected."},
    });
}
