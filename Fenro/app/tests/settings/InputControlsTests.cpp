// Which settings controls the session's input runs, and why a tab leaves some out.

#include "fenro/app/settings/InputControls.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

TEST(InputControls, EachSessionShowsWhatItsInputRuns) {
    struct Case {
        const char* name;
        InputReach reach;
        InputControls shown;
    };
    InputControls all;
    InputControls noGuard = all;
    noGuard.dragGuard = false;
    // Without the input extension nothing of the pointer is heard but where it is.
    const InputControls none{false, false, false, false, true, false, false, false};
    // KWin's script hears a window's move, nothing else of the pointer, not even where it is.
    const InputControls kwin{true, false, false, false, false, false, false, false};
    const Case cases[] = {
        {"X11 with the input extension", InputReach::everything(), all},
        {"X11 without pointer barriers", InputReach::everything(false), noGuard},
        {"X11 without the input extension", InputReach::withoutInputExtension(), none},
        {"Plasma's Wayland session", InputReach::kwinScript(), kwin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InputControls::of(c.reach), c.shown);
    }
}

TEST(InputControls, TheNotesSayWhyWhereControlsAreLeftOut) {
    EXPECT_EQ(InputControls::draggingNote(InputReach::everything(), "Fenro"), "");
    EXPECT_EQ(InputControls::pointerNote(InputReach::everything(), "Fenro"), "");
    EXPECT_EQ(InputControls::pointerNote(InputReach::everything(false), "Fenro"), "") << "barriers are no pointer gesture's";
    EXPECT_NE(InputControls::draggingNote(InputReach::everything(false), "Fenro").find("top-edge guard"), std::string::npos);
    for (const InputReach reach : {InputReach::withoutInputExtension(), InputReach::kwinScript()}) {
        const std::string dragging = InputControls::draggingNote(reach, "Fenro");
        const std::string pointer = InputControls::pointerNote(reach, "Fenro");
        EXPECT_NE(dragging.find("Fenro"), std::string::npos) << dragging;
        EXPECT_NE(pointer.find("Fenro"), std::string::npos) << pointer;
        const char* why = reach.session == InputReach::Session::kwinScript ? "Plasma's Wayland session" : "input extension";
        EXPECT_NE(dragging.find(why), std::string::npos) << dragging;
        EXPECT_NE(pointer.find(why), std::string::npos) << pointer;
    }
}

} // namespace
} // namespace fenro
