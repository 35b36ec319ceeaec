/*
 * Checks the line that offers to undo the last action: when a note appears and is announced, how
 * it runs out after six seconds, and what its undo does. A test sets a note on the UndoLine built
 * by make, moves the harness clock by hand and looks at the note, its view and the texts gathered
 * in heard. The announcement observer is global and points into the fixture, so it is set before
 * the first line is made and taken away before the last one is destroyed.
 */
#include "ViewTest.h"

#include "wendrix/views/paint/Announce.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/lists/UndoLine.h"
#include "wendrix/views/lists/UndoLineView.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QApplication>
#include <QTest>

namespace wendrix {
namespace {

// A window whose content has an undo line, with every announcement heard.
struct UndoLineTest : ViewTest {
    QStringList heard;
    std::unique_ptr<UndoLine> line;

    void SetUp() override {
        ViewTest::SetUp();
        Announce::observer() = [this](const QString& text) { heard << text; };
        make(true, false);
    }
    void TearDown() override {
        Announce::observer() = nullptr;
        line.reset();
        ViewTest::TearDown();
    }
    // Replaces the current line, so pointers taken from the old one, such as its lineView, must
    // not be used afterwards.
    void make(bool commandZ, bool reserves) {
        line = std::make_unique<UndoLine>(new QWidget, commandZ, reserves);
        line->resize(600, 400);
        line->show();
    }
    std::optional<std::string> shownText() const {
        if (!line->note()) return std::nullopt;
        return line->note()->text;
    }
};

TEST_F(UndoLineTest, ANoteIsAnnouncedAndClearedSixSecondsAfterItsOwnAppearance) {
    line->setNote(UndoNote::make("Shortcuts reset", [] {}));
    ASSERT_NE(line->lineView(), nullptr);
    EXPECT_TRUE(line->lineView()->isVisible());
    EXPECT_EQ(heard, QStringList{QStringLiteral("Shortcuts reset")});
    ASSERT_NE(Announce::lastAnnouncer(), nullptr);
    EXPECT_EQ(Announce::lastAnnouncer()->accessibleName(), QStringLiteral("Shortcuts reset"));
    // The second note comes at 3 s. At 6.1 s the first one's time is over, but the second is 3.1 s
    // old; at an age of 5.9 s it still stands, and at 6.1 s it is gone.
    harness.advance(3);
    line->setNote(UndoNote::make("Layout removed", [] {}));
    EXPECT_EQ(heard.size(), 2);
    harness.advance(3.1);
    EXPECT_EQ(shownText(), "Layout removed");  // the first note's clock never clears the second
    harness.advance(2.8);
    EXPECT_EQ(shownText(), "Layout removed");
    harness.advance(0.2);
    EXPECT_FALSE(line->note());
    EXPECT_EQ(line->lineView(), nullptr);

    // A note the caller takes away is gone at once, and its late fire finds nothing to clear.
    line->setNote(UndoNote::make("Gap changed", [] {}));
    // Taken away at 2 s, the note would have run out at 6 s; the clock goes on to 7 s to pass that
    // moment.
    harness.advance(2);
    line->binding().set(std::nullopt);
    EXPECT_EQ(line->lineView(), nullptr);
    harness.advance(5);
    EXPECT_FALSE(line->note());
    // The same note set again is the same line: no second announcement, same clock.
    const UndoNote same = UndoNote::make("Same", [] {});
    line->setNote(same);
    // 4 s and 2.1 s make 6.1 s from the first setting. Had the second call restarted the clock,
    // the note would be 2.1 s old and still shown.
    harness.advance(4);
    line->setNote(same);
    EXPECT_EQ(heard.count(QStringLiteral("Same")), 1);
    harness.advance(2.1);
    EXPECT_FALSE(line->note());
}

TEST_F(UndoLineTest, UndoClearsTheNoteBeforeRunningAndANoteItPutsBackIsShownAndTimed) {
    bool clearedFirst = false;
    line->setNote(UndoNote::make("Apps cleared", [&] {
        // Runs inside the click. If the note were cleared after this action instead of before it,
        // the clearing would also remove the note set here.
        clearedFirst = !line->note().has_value();
        line->setNote(UndoNote::make("Apps put back", [] {}));
    }));
    QTest::mouseClick(line->lineView()->undoButton(), Qt::LeftButton);
    EXPECT_TRUE(clearedFirst);
    EXPECT_EQ(shownText(), "Apps put back");
    ASSERT_NE(line->lineView(), nullptr);
    EXPECT_EQ(line->lineView()->textView()->text(), QStringLiteral("Apps put back"));
    EXPECT_EQ(heard.last(), QStringLiteral("Apps put back"));
    harness.advance(6.01);
    EXPECT_FALSE(line->note());
}

TEST_F(UndoLineTest, EveryNoteThatComesGoesOrIsReplacedIsToldOnce) {
    int told = 0;
    QObject::connect(line.get(), &UndoLine::noteChanged, [&told] { ++told; });
    line->setNote(std::nullopt);
    EXPECT_EQ(told, 0) << "no note before, none after";
    const UndoNote first = UndoNote::make("Shortcuts reset", [] {});
    line->setNote(first);
    line->setNote(first);
    EXPECT_EQ(told, 1) << "the same note again is no change";
    line->setNote(UndoNote::make("Layout removed", [] {}));
    EXPECT_EQ(told, 2);
    harness.advance(6.1);
    EXPECT_EQ(told, 3) << "its time ran out";
    // The note coming and runUndo clearing it take the count from 3 to 5; the empty action adds
    // nothing.
    line->setNote(UndoNote::make("Keys cleared", [] {}));
    line->runUndo();
    EXPECT_EQ(told, 5);
}

TEST_F(UndoLineTest, CtrlZUndoesOnlyWithCommandZAndANote) {
    for (const bool commandZ : {false, true}) {
        make(commandZ, false);
        line->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(line.get()));
        int undone = 0;
        QTest::keyClick(line.get(), Qt::Key_Z, Qt::ControlModifier);  // no note: nothing to undo
        line->setNote(UndoNote::make("Gap changed", [&] { ++undone; }));
        QTest::keyClick(line.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(undone, commandZ ? 1 : 0) << commandZ;
        EXPECT_EQ(line->note().has_value(), !commandZ);
        line->setNote(std::nullopt);
        QTest::keyClick(line.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(undone, commandZ ? 1 : 0) << commandZ;
    }
}

TEST_F(UndoLineTest, OffscreenContentIsNotAnnouncedButStillCleared) {
    ViewEnvironment::setOffscreen(line.get(), true);
    line->setNote(UndoNote::make("Gap changed", [] {}));
    EXPECT_TRUE(heard.isEmpty());
    harness.advance(6.01);
    EXPECT_FALSE(line->note());
    // A text said directly still reaches the observer, so the silence above came from the
    // offscreen setting and not from a lost observer.
    Announce::say(QStringLiteral("Toast"));
    EXPECT_EQ(heard, QStringList{QStringLiteral("Toast")});
}

TEST_F(UndoLineTest, TheLineIsAtMost420WideCutsTextToTwoLinesAndSitsInItsBandOrOverTheContent) {
    const QString longText = QStringLiteral("The shortcuts of every half, third, quarter and grid cell went back to the way they "
                                            "were when the application was first opened, and nothing else changed at all");
    line->resize(1200, 400);
    line->setNote(UndoNote::make(longText.toStdString(), [] {}));
    UndoLineView* view = line->lineView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->width(), 420);
    // (1200 - 420) / 2 leaves 390 on either side. QRect::bottom() is the last row inside, hence
    // the + 1 before comparing with the edge 16 above the bottom, at 384.
    EXPECT_EQ(view->geometry().left(), (1200 - 420) / 2);
    EXPECT_EQ(view->geometry().bottom() + 1, 400 - 16);
    const QStringList lines = view->textView()->linesAt(view->textView()->width());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));

    make(true, true);
    line->setNote(UndoNote::make("Short", [] {}));
    QApplication::processEvents();
    // With reserves set, a band of 60 is taken from the content: 340 of 400 remain, and the line
    // has to start at 340 or lower.
    EXPECT_EQ(line->content()->height(), 400 - 60);
    EXPECT_LE(line->lineView()->width(), 420);
    EXPECT_GE(line->lineView()->mapTo(line.get(), QPoint(0, 0)).y(), 340);
}

} // namespace
} // namespace wendrix
