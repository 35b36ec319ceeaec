/*
 * Checks the small books that remember what was done to windows, then the wording of notes and
 * refusals. The books take a window key of a type chosen by the caller, here strings or ints, and
 * compare remembered frames with current ones to tell whether a window still stands where it was
 * placed. PressBook and RestoreBook keep an order of keys and can be given a limit, while
 * BatchBook treats its windows as one unit. Each test builds its own book, so nothing carries over
 * between tests.
 */
#include "fenro/words/Notes.h"
#include "fenro/books/BatchBook.h"
#include "fenro/books/PressBook.h"
#include "fenro/commands/Refusal.h"
#include "fenro/words/PanelWords.h"
#include "fenro/books/RestoreBook.h"

#include <gtest/gtest.h>

#include <string>

using fenro::Command;
using fenro::Refusal;
using wendrix::Rect;

TEST(PressBook, AgainNeedsTheSameCommandOnAnUnmovedWindow) {
    fenro::PressBook<std::string> book;
    const Rect placed{0, 0, 500, 800};
    EXPECT_FALSE(book.isAgain("w", Command::leftHalf, placed));
    book.record("w", Command::leftHalf, placed);
    EXPECT_TRUE(book.isAgain("w", Command::leftHalf, placed));
    // An offset of 2 points on both axes still counts as unmoved; the next line shows that 3
    // points on one axis does not.
    EXPECT_TRUE(book.isAgain("w", Command::leftHalf, placed.offsetBy(2, -2)));
    EXPECT_FALSE(book.isAgain("w", Command::leftHalf, placed.offsetBy(3, 0)));
    EXPECT_FALSE(book.isAgain("w", Command::rightHalf, placed));
    // Forgetting has to clear the key from the order as well as the entry, so both are checked.
    book.forget("w");
    EXPECT_FALSE(book.isAgain("w", Command::leftHalf, placed));
    EXPECT_TRUE(book.order().empty());
}

TEST(PressBook, OldestByFirstEntryLeavesFirst) {
    fenro::PressBook<std::string> book(2);
    // With a limit of 2, recording "a" again does not move it to the back. It is still the oldest
    // when "c" arrives, so "a" leaves and "b" stays.
    for (const char* k : {"a", "b", "a", "c"}) book.record(k, Command::full, {});
    EXPECT_EQ(book.order(), (std::deque<std::string>{"b", "c"}));
    EXPECT_EQ(book.entry("a"), nullptr);
    ASSERT_NE(book.entry("b"), nullptr);
}

TEST(RestoreBook, KeepsTheFrameFromBeforeTheRun) {
    fenro::RestoreBook<int> book;
    const Rect start{100, 100, 300, 200}, left{0, 0, 500, 800}, right{500, 0, 500, 800};
    book.remember(1, start, left);
    // The current frame is (1, 1, 501, 799) against a placed (0, 0, 500, 800). The run goes on, so
    // only the placed frame changes and the frame to restore stays `start`.
    book.remember(1, left.offsetBy(1, 1).withSize({501, 799}), right);  // 1 point off: still unmoved
    EXPECT_EQ(book.before(1), start);
    EXPECT_EQ(book.placed(1), right);

    // This frame is far from `right`, where the book last placed the window, so a new run begins
    // and replaces the old starting frame under the same key.
    const Rect byHand{40, 40, 300, 300};
    book.remember(1, byHand, left);
    EXPECT_EQ(book.before(1), byHand);
    EXPECT_EQ(book.size(), 1u);

    book.forget(1);
    EXPECT_EQ(book.before(1), std::nullopt);

    fenro::RestoreBook<int> small(2);
    // Key 1 keeps its first place in the order although it is remembered twice, so it is the one
    // dropped when 3 arrives.
    for (int k : {1, 2, 1, 3}) small.remember(k, {}, {double(k), 0, 10, 10});
    EXPECT_EQ(small.order(), (std::deque<int>{2, 3}));
}

// A window of the batch that is gone leaves it: the batch is no longer intact, a restore puts back
// the others, and a new batch is whole again.
TEST(BatchBook, AWindowForgottenLeavesTheBatchBroken) {
    using Book = fenro::BatchBook<int>;
    Book book;
    const Rect a0{0, 0, 100, 100}, a1{0, 0, 50, 100}, b0{200, 0, 100, 100}, b1{50, 0, 50, 100};
    // Each item holds the key, the frame before the batch and the frame the batch gave it.
    book.record({{1, a0, a1}, {2, b0, b1}});
    const Book::Current both{{1, a1}, {2, b1}};
    ASSERT_TRUE(book.isIntact(both));
    book.forget(3);
    EXPECT_TRUE(book.isIntact(both)) << "a window not in the batch changes nothing";

    book.forget(2);
    EXPECT_EQ(book.keys(), (std::vector<int>{1}));
    // Window 1 stands exactly where it was placed, yet the batch stays broken because it has lost
    // a member.
    EXPECT_FALSE(book.isIntact({{1, a1}}));
    // Window 2 is still in the current frames passed in, but the undo leaves it out.
    const auto undo = book.undoFrame(1, {{1, a1}, {2, b1}});
    ASSERT_TRUE(undo);
    EXPECT_EQ(*undo, (std::vector<std::pair<int, Rect>>{{1, a0}}));
    EXPECT_FALSE(book.undoFrame(2, {{1, a1}, {2, b1}}));

    book.record({{1, a1, a0}});
    EXPECT_TRUE(book.isIntact({{1, a0}}));
}

TEST(Notes, CannotGoSmallerAndTooManyToTile) {
    fenro::Options o;
    const Rect before{0, 0, 600, 400};
    // Losing half a point counts as not getting smaller, while the 1.5 points lost in the next
    // check count as a real change.
    EXPECT_EQ(fenro::Notes::cannotGoSmaller(Command::smaller, o, before, {0, 0, 599.5, 400}),
              "This window can't go smaller");
    EXPECT_EQ(fenro::Notes::cannotGoSmaller(Command::smaller, o, before, {0, 0, 598.5, 400}), std::nullopt);
    EXPECT_EQ(fenro::Notes::cannotGoSmaller(Command::larger, o, before, before), std::nullopt);
    o.warnSmallest = false;
    EXPECT_EQ(fenro::Notes::cannotGoSmaller(Command::smaller, o, before, before), std::nullopt);
    EXPECT_EQ(fenro::Notes::tooManyToTile(true), "Too many windows to tile, so they cascade");
    EXPECT_EQ(fenro::Notes::tooManyToTile(false), std::nullopt);
}

TEST(Refusal, ForNoChangeAndTexts) {
    EXPECT_EQ(Refusal::forNoChange(Command::nextDisplay, 1), Refusal::of(Refusal::Case::oneDisplay));
    // The second argument is the number of displays. Zero is answered like one, and a numbered
    // display gets the same refusal as a step.
    EXPECT_EQ(Refusal::forNoChange(Command::display3, 0), Refusal::of(Refusal::Case::oneDisplay));
    EXPECT_EQ(Refusal::forNoChange(Command::nextDisplay, 2), std::nullopt);
    EXPECT_EQ(Refusal::forNoChange(Command::restore, 2), Refusal::of(Refusal::Case::nothingToRestore));
    EXPECT_EQ(Refusal::forNoChange(Command::leftHalf, 1), std::nullopt);

    EXPECT_EQ(fenro::Words::refusal(Refusal::ignored("Mail"), "Fenro"), "Mail is on your ignore list");
    EXPECT_EQ(Refusal::ignored("Mail").key(), "refusal.ignored");
    EXPECT_EQ(fenro::Words::refusal(Refusal::of(Refusal::Case::noAccess), "Fenro"),
              "Fenro can't move windows yet. Click its tray icon to see what it needs.");
    EXPECT_EQ(fenro::Words::refusal(Refusal::of(Refusal::Case::noStack), "Fenro"), "No other window on this spot");
    EXPECT_EQ(Refusal::of(Refusal::Case::fixed).key(), "refusal.fixed");
    // The app's name takes part in equality, although the key above does not contain it.
    EXPECT_NE(Refusal::ignored("Mail"), Refusal::ignored("Notes"));
}
