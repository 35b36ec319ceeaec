/*
 * Checks a view that prints a log book as time-stamped lines and copies them to a clipboard. The
 * view reads the book through a callback, so an appended line shows once refresh() has run;
 * write() does both steps. Copying goes to a simulated pasteboard, and the Copied label is undone
 * through the harness queue, which a test moves by advancing it.
 */
#include "views/ViewFixture.h"
#include "fenro/words/Words.h"
#include "fenro/app/shell/LogView.h"
#include "platform/sim/SimPasteboard.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QPlainTextEdit>

#include <chrono>

namespace fenro {
namespace {

using namespace std::chrono;

struct Log : testing::ViewFixture {
    // The view is built on the book and the pasteboard, so it is declared after them and destroyed
    // before them.
    LogBook book{500};
    platform::SimPasteboard pasteboard;
    // Local time one hour ahead of UTC.
    LogView view{LogView::Source{[this]() -> const LogBook& { return book; }, "Fenro"}, pasteboard, harness.queue,
                 [](LogBook::Time) { return seconds{3600}; }};

    static LogBook::Time utc(int h, int m, int s) {
        return sys_days{year{2026} / 12 / 12} + hours{h} + minutes{m} + seconds{s};
    }
    void write(const std::string& text, LogBook::Time at) {
        book.append(text, at);
        view.refresh();
    }
};

TEST_F(Log, AnEmptyBookShowsTheNoteInTertiaryInkAndNothingToCopy) {
    stage(&view);
    EXPECT_EQ(view.textView()->toPlainText().toStdString(), Words::logEmpty());
    EXPECT_TRUE(view.shownText().isEmpty());
    EXPECT_FALSE(view.copyButton()->isEnabled());
    wendrix::ViewHarness::grab(view);
    EXPECT_EQ(view.textView()->palette().color(QPalette::Text), wendrix::qColor(wendrix::Ink::tertiary(), &view));

    write("moved xterm to leftHalf", utc(8, 5, 3));
    EXPECT_TRUE(view.copyButton()->isEnabled());
    wendrix::ViewHarness::grab(view);
    EXPECT_EQ(view.textView()->palette().color(QPalette::Text), wendrix::qColor(wendrix::Ink::primary(), &view));
}

TEST_F(Log, LinesStartWithTheirLocalTimeOnATwentyFourHourClock) {
    write("morning", utc(8, 5, 3));
    write("evening", utc(20, 5, 3));
    const QStringList lines = view.textView()->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "09:05:03 morning");
    EXPECT_EQ(lines[1], "21:05:03 evening");
    EXPECT_EQ(view.textView()->textInteractionFlags() & Qt::TextSelectableByMouse, Qt::TextSelectableByMouse);
    EXPECT_TRUE(view.textView()->isReadOnly());
}

TEST_F(Log, CopyPutsExactlyTheShownTextOnTheClipboard) {
    pasteboard.text = "something else";
    write("first", utc(8, 5, 3));
    // The tags have to come through as typed: read as markup they would vanish from toPlainText()
    // and no longer match the expected copy.
    write("<b>second</b>", utc(8, 5, 4));
    view.copyButton()->click();
    ASSERT_TRUE(pasteboard.text);
    EXPECT_EQ(*pasteboard.text, "09:05:03 first\n09:05:04 <b>second</b>");
    EXPECT_EQ(QString::fromStdString(*pasteboard.text), view.textView()->toPlainText());
}

TEST_F(Log, CopiedLastsOneAndAHalfSecondsFromTheFirstPress) {
    write("first", utc(8, 5, 3));
    view.copy();
    EXPECT_TRUE(view.copied());
    EXPECT_EQ(view.copyButton()->text(), "Copied");
    harness.advance(1.0);
    view.copy();
    // 1.0 + 0.45 = 1.45 s since the first press, just short of 1.5; the next 0.1 makes 1.55. Had
    // the second press restarted the time, Copied would last until 2.5.
    harness.advance(0.45);
    EXPECT_TRUE(view.copied());
    harness.advance(0.1);
    EXPECT_FALSE(view.copied()) << "a second press does not extend the first";
    EXPECT_EQ(view.copyButton()->text(), "Copy");
    harness.advance(1.0);
    EXPECT_FALSE(view.copied());
}

TEST_F(Log, AFullBookShowsItsFiveHundredLines) {
    for (int i = 0; i < 520; ++i) book.append("line " + std::to_string(i), utc(8, 0, 0) + seconds{i});
    view.refresh();
    EXPECT_EQ(view.textView()->blockCount(), 500);
    EXPECT_TRUE(view.textView()->toPlainText().startsWith("09:00:20 line 20"));
    EXPECT_TRUE(view.textView()->toPlainText().endsWith("line 519"));
}

TEST_F(Log, AResetAfterTheViewIsGoneDoesNothing) {
    // No time offset is passed here, so the hour shown is not pinned down and the last check looks
    // at the end of the line alone.
    auto gone = std::make_unique<LogView>(LogView::Source{[this]() -> const LogBook& { return book; }, "Fenro"}, pasteboard,
                                          harness.queue);
    book.append("line", utc(8, 0, 0));
    gone->refresh();
    gone->copy();
    gone.reset();
    harness.advance(2);
    EXPECT_EQ(harness.queue.waiting(), 0u) << "the reset ran, on nothing";
    EXPECT_TRUE(pasteboard.text && pasteboard.text->ends_with(" line"));
}

} // namespace
} // namespace fenro
