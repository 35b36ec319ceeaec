#include "ModelFixture.h"

#include <functional>
#include <tuple>

namespace fenro::test {
namespace {

using WindowLife = ModelFixture;

// What one book keeps of a window: how a window comes to have an entry there, and whether it has one.
struct Book {
    const char* name;
    std::function<void(FenroModel&, const AppWindow&)> fill;
    std::function<bool(FenroModel&, const AppWindow&)> holds;
};

const std::vector<Book>& books() {
    static const std::vector<Book> all{
        {"restore book", [](FenroModel& m, const AppWindow&) { m.run({Command::leftHalf}); },
         [](FenroModel& m, const AppWindow& w) { return m.commands().book().before(w).has_value(); }},
        {"press-again record", [](FenroModel& m, const AppWindow&) { m.run({Command::leftHalf}); },
         [](FenroModel& m, const AppWindow& w) { return m.commands().presses().entry(w) != nullptr; }},
        {"toggles", [](FenroModel& m, const AppWindow& w) { m.commands().toggleClickedWindow(Command::leftHalf, w.ref, w.pid); },
         [](FenroModel& m, const AppWindow& w) { return m.commands().toggles().before(w).has_value(); }},
        {"batch", [](FenroModel& m, const AppWindow&) { m.run({Command::tileAll}); },
         [](FenroModel& m, const AppWindow& w) {
             const auto& keys = m.commands().batch().keys();
             return std::find(keys.begin(), keys.end(), w) != keys.end();
         }},
        {"pointer placement", [](FenroModel& m, const AppWindow& w) { m.commands().rememberPlacement(w, start, leftHalf); },
         [](FenroModel& m, const AppWindow& w) { return m.commands().book().before(w).has_value(); }},
    };
    return all;
}

// How the window's end reaches the controller.
enum class End { destroyed, unwatched, quit };

// A book, by its place in `books()`, and the way the window ends.
using BookAndEnd = std::tuple<std::size_t, End>;
class EveryBook : public ModelFixture, public ::testing::WithParamInterface<BookAndEnd> {};

// A window that closes is forgotten by every book; a window of another application given its
// number afterwards starts with nothing: restore leaves it where it is, with the refusal of a
// window with nothing to restore.
TEST_P(EveryBook, AClosedWindowIsForgottenAndItsNumberStartsAfresh) {
    const Book& book = books()[std::get<0>(GetParam())];
    const End end = std::get<1>(GetParam());
    SCOPED_TRACE(book.name);
    auto& m = make();
    const platform::Pid editor = desktop.addApp("com.example.editor", "Editor");
    if (end == End::unwatched) desktop.refuseObservers(editor, -1);
    pid = editor;
    const auto window = desktop.addWindow(editor, start);
    // A window of another application, so that a batch has two.
    const platform::Pid notes = desktop.addApp("com.example.notes", "Notes");
    desktop.addWindow(notes, {200, 150, 400, 300});
    desktop.launch(editor);
    desktop.launch(notes);
    desktop.activate(editor);
    const AppWindow old{window, editor};

    book.fill(m, old);
    ASSERT_TRUE(book.holds(m, old)) << "the book was not filled";
    ASSERT_TRUE(m.lives().known(window));
    EXPECT_EQ(m.lives().watched(window), end != End::unwatched);

    if (end == End::quit) desktop.quit(editor);
    else desktop.closeWindow(window);
    EXPECT_FALSE(book.holds(m, old)) << "the closed window is still in the book";
    EXPECT_FALSE(m.lives().known(window));

    pid = desktop.addApp("org.example.shell", "Shell");
    const auto reused = desktop.reuseWindow(window, pid, somewhere);
    ASSERT_EQ(reused, window);
    desktop.launch(pid);
    desktop.activate(pid);
    EXPECT_FALSE(book.holds(m, AppWindow{reused, pid}));

    takeLines();
    toasts.clear();
    m.run({Command::restore});
    EXPECT_EQ(frameOf(reused), somewhere) << "restore moved a window with nothing to restore";
    EXPECT_EQ(count("refused: nothing to do for restore (restore)"), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Nothing to put back");
}

std::string caseName(const ::testing::TestParamInfo<BookAndEnd>& info) {
    static const char* const ends[] = {"Destroyed", "Unwatched", "Quit"};
    return "Book" + std::to_string(std::get<0>(info.param)) + ends[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(WindowLife, EveryBook,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 5),
                                            ::testing::Values(End::destroyed, End::unwatched, End::quit)),
                         caseName);

// A number met again with another process is a new window even before the end of the first is
// heard: the books forget the first, and the window they hold afterwards is the new one.
TEST_F(WindowLife, ANumberMetWithAnotherProcessIsANewWindow) {
    auto& m = make();
    const auto window = frontWindow(start);
    const AppWindow old{window, pid};
    m.run({Command::leftHalf});
    ASSERT_TRUE(m.commands().book().before(old));
    ASSERT_TRUE(m.lives().same(old));

    const AppWindow other{window, pid + 100};
    EXPECT_FALSE(m.lives().same(other));
    m.lives().know(other);
    EXPECT_FALSE(m.commands().book().before(old)) << "the first window's frame stayed in the book";
    EXPECT_FALSE(m.commands().presses().entry(old));
    EXPECT_TRUE(m.lives().same(other));
    EXPECT_FALSE(m.lives().same(old));
}

// A window of a batch that closes leaves the batch: a tile pressed again starts anew, and a
// restore on another window of the batch still puts that one back.
TEST_F(WindowLife, ABatchWindowThatClosesLeavesTheBatchAndTheRestStillRestore) {
    auto& m = make();
    const platform::Pid a = desktop.addApp("a.app", "A");
    const auto first = desktop.addWindow(a, start);
    const platform::Pid b = desktop.addApp("b.app", "B");
    const auto second = desktop.addWindow(b, {200, 150, 400, 300});
    desktop.launch(a);
    desktop.launch(b);
    desktop.activate(a);
    pid = a;
    m.run({Command::tileAll});
    ASSERT_EQ(m.commands().batch().keys().size(), 2u);
    ASSERT_NE(frameOf(first), start);

    desktop.closeWindow(second);
    EXPECT_EQ(m.commands().batch().keys(), (std::vector<AppWindow>{AppWindow{first, a}}));
    m.run({Command::restore});
    EXPECT_EQ(frameOf(first), start);
    EXPECT_TRUE(m.commands().batch().keys().empty());
}

} // namespace
} // namespace fenro::test
