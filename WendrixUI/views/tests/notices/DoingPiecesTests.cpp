/*
 * Puts confirmation sheets, danger buttons, busy bars and a file drop surface through real Qt
 * events and checks the state they end in. The confirm tests share a small struct that asks a
 * question, counts how often its action ran and notes whether the question was gone by then. The
 * drop test builds mime data from plain paths and sends an enter event followed by a drop event,
 * as a drag would. What the callbacks gather lives in the tests themselves, so the order of the
 * steps matters: later counts include the earlier ones.
 */
#include "ViewTest.h"

#include "wendrix/views/notices/BusyBar.h"
#include "wendrix/views/lists/ConfirmCount.h"
#include "wendrix/views/lists/ConfirmSheet.h"
#include "wendrix/views/controls/DangerButton.h"
#include "wendrix/views/filetools/FileDrop.h"
#include "wendrix/views/filetools/FileDropSurface.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/notices/GlassProgress.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QMimeData>
#include <QTest>

namespace wendrix {
namespace {

using DoingPieces = ViewTest;

// The action captures this, so an Asking has to stay where it was made while a question can still
// run; the tests keep it as a local.
struct Asking {
    int runs = 0;
    // Overwritten at each run, so it speaks for the latest one: true if the host no longer held a
    // question when the action began.
    bool clearedBeforeRun = false;
    std::unique_ptr<ConfirmCount> host;

    explicit Asking(bool inPlace) : host(std::make_unique<ConfirmCount>(new QWidget, inPlace)) {
        host->resize(640, 480);
        // Set before show(): Qt then treats the host as visible, so isVisible() and the simulated
        // clicks work without a window appearing on the desktop.
        host->setAttribute(Qt::WA_DontShowOnScreen);
        host->show();
    }
    void ask(std::int64_t count, bool returnConfirms = true) {
        CountedConfirm::make(count, QStringLiteral("Delete 3 layouts?"), QStringLiteral("They go from every display."),
                             QStringLiteral("Delete"), returnConfirms, [this] {
                                 // Read inside the action, because once ask() or the click has
                                 // returned, a question cleared too late would look the same as
                                 // one cleared in time.
                                 clearedBeforeRun = !host->pending().has_value();
                                 ++runs;
                             })
            .ask(host->binding());
    }
    // Needs an open question, since sheet() is null without one.
    void key(Qt::Key k) { QTest::keyClick(host->sheet(), k); }
};

// The count decides the path: 1 and 0 run straight away and bring runs to 2 with no sheet, while 2
// opens a sheet and leaves runs at 2 until the click makes it 3.
TEST_F(DoingPieces, CountedConfirmRunsAtOnceForOneThingAndAsksForMore) {
    Asking a(true);
    a.ask(1);
    a.ask(0);
    EXPECT_EQ(a.runs, 2);
    EXPECT_FALSE(a.host->pending());
    EXPECT_EQ(a.host->sheet(), nullptr);
    a.ask(2);
    EXPECT_EQ(a.runs, 2);
    ASSERT_NE(a.host->sheet(), nullptr);
    EXPECT_EQ(a.host->sheet()->width(), 380);
    EXPECT_TRUE(a.host->sheet()->isVisible());
    QTest::mouseClick(a.host->sheet()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(a.runs, 3);
    EXPECT_TRUE(a.clearedBeforeRun);
    EXPECT_FALSE(a.host->pending());
    EXPECT_EQ(a.host->sheet(), nullptr);
}

TEST_F(DoingPieces, CancelEscapeAndTheScrimNeverConfirm) {
    Asking a(true);
    a.ask(3);
    QTest::mouseClick(a.host->holder(), Qt::LeftButton, {}, QPoint(5, 5));  // the scrim keeps it
    EXPECT_TRUE(a.host->pending());
    QTest::mouseClick(a.host->sheet()->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(a.host->pending());
    a.ask(3);
    a.key(Qt::Key_Escape);
    EXPECT_FALSE(a.host->pending());
    EXPECT_EQ(a.runs, 0);

    a.ask(3, false);
    a.key(Qt::Key_Return);
    EXPECT_TRUE(a.host->pending());
    EXPECT_EQ(a.runs, 0);
    // Return was told not to confirm, so the question is still open and is withdrawn by hand. The
    // withdrawal runs nothing: runs is exactly 1 after the next Return.
    a.host->setPending(std::nullopt);
    a.ask(3, true);
    a.key(Qt::Key_Return);
    EXPECT_EQ(a.runs, 1);
    EXPECT_FALSE(a.host->pending());
}

TEST_F(DoingPieces, OutOfPlaceTheSheetComesInAWindowModalDialog) {
    Asking a(false);
    a.ask(4);
    auto* dialog = qobject_cast<QDialog*>(a.host->holder());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(a.host->sheet()->width(), 380);
    // The host has to notice a dialog that closes without either button, or it would go on holding
    // a question nobody can answer. Asking again then works, and the final count of 1 shows that
    // the rejection ran nothing.
    dialog->reject();  // closed by other means
    EXPECT_FALSE(a.host->pending());
    a.ask(4);
    QTest::mouseClick(a.host->sheet()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(a.runs, 1);
    EXPECT_TRUE(a.clearedBeforeRun);
}

TEST_F(DoingPieces, DisabledDangerButtonsAreFadedAndNoDangerButtonShrinksUnderReducedMotion) {
    DangerButton disabled(QStringLiteral("Delete"));
    disabled.setEnabled(false);
    EXPECT_DOUBLE_EQ(disabled.currentOpacity(), 0.4);
    EXPECT_DOUBLE_EQ(disabled.currentScale(), 1);
    EXPECT_EQ(CapsuleButton::scale(false, false, 1), 1);

    DangerButton reduced(QStringLiteral("Delete"));
    ViewEnvironment::setReduceMotionOverride(&reduced, true);
    reduced.resize(reduced.sizeHint());
    reduced.setAttribute(Qt::WA_DontShowOnScreen);
    reduced.show();
    QTest::mousePress(&reduced, Qt::LeftButton, {}, reduced.rect().center());
    // Lets the press take full effect; the exact values below hold only when no change is still
    // under way.
    harness.advance(0.2);
    EXPECT_DOUBLE_EQ(reduced.currentScale(), 1);
    // With motion reduced a press still shows, through the opacity of 0.85, while the scale stays
    // at 1.
    EXPECT_DOUBLE_EQ(reduced.currentOpacity(), 0.85);
    QTest::mouseRelease(&reduced, Qt::LeftButton, {}, reduced.rect().center());
}

TEST_F(DoingPieces, BusyBarShowsOnlyWhatItIsGiven) {
    BusyBar plain(QStringLiteral("Reading the layouts"), std::nullopt);
    EXPECT_EQ(plain.stopButton(), nullptr);
    EXPECT_EQ(plain.alsoButton(), nullptr);
    // Searches the children too, so a button that was built but is not reachable through the two
    // accessors would be caught.
    EXPECT_TRUE(plain.findChildren<QAbstractButton*>().isEmpty());
    EXPECT_EQ(plain.bar()->objectName(), QStringLiteral("busyBar.endless"));

    int stops = 0, alsos = 0;
    BusyBar half(QStringLiteral("Copying"), 0.5, [&] { ++stops; }, BusyBar::Also{QStringLiteral("Skip"), [&] { ++alsos; }},
                 QStringLiteral("Copying files"));
    auto* progress = dynamic_cast<GlassProgress*>(half.bar());
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->value(), 0.5);
    EXPECT_EQ(progress->accessibleName(), QStringLiteral("Copying files"));
    ASSERT_NE(half.stopButton(), nullptr);
    EXPECT_EQ(half.stopButton()->text(), QStringLiteral("Stop"));
    half.stopButton()->click();
    half.alsoButton()->click();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(alsos, 1);

    // With no separate spoken name given, the visible label is used for the bar as well.
    BusyBar untitled(QStringLiteral("Copying"), 0.5);
    EXPECT_EQ(untitled.bar()->accessibleName(), QStringLiteral("Copying"));
    // Values outside 0 to 1 are clamped to the nearer end.
    EXPECT_EQ(GlassProgress::fraction(-1), 0);
    EXPECT_EQ(GlassProgress::fraction(7), 1);
}

// A string containing "://" is parsed as a URL and may be remote; anything else becomes a local
// file URL. The caller owns the result. In dropOn(*filesData(...)) the temporary lives until the
// call ends, which covers both events that point to it.
std::unique_ptr<QMimeData> filesData(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& p : paths) urls << (p.contains(QStringLiteral("://")) ? QUrl(p) : QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

TEST_F(DoingPieces, FileDropTakesAcceptedFilesInOrderAndRemembersARefusal) {
    QList<QList<QUrl>> taken;
    // Judges the path alone, so a remote .json passes it too; such URLs have to be left out by
    // something other than this test.
    FileDrop drop([](const QUrl& url) { return url.path().endsWith(QStringLiteral(".json")); },
                  [&](const QList<QUrl>& files) { taken << files; });
    FileDropSurface surface(drop, "folder", QStringLiteral("Drop a layout file"), QStringLiteral("JSON files only"),
                            QStringLiteral("That is not a layout file"));
    surface.resize(300, 200);
    // The surface counts as targeted on entering whatever is carried, even files that the drop
    // then refuses, and stops being targeted once they are dropped.
    auto dropOn = [&](const QMimeData& data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&surface, &enter);
        EXPECT_TRUE(drop.targeted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&surface, &dropped);
        EXPECT_FALSE(drop.targeted());
    };

    dropOn(*filesData({QStringLiteral("/tmp/a.png"), QStringLiteral("/tmp/b.txt"), QStringLiteral("/tmp/c")}));
    EXPECT_TRUE(drop.refused());
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_EQ(surface.emptyState()->line(), QStringLiteral("That is not a layout file"));

    // One accepted file is enough: the picture is left out without a refusal, and the earlier
    // refusal and its line are cleared.
    dropOn(*filesData({QStringLiteral("/tmp/a.png"), QStringLiteral("/tmp/one.json")}));
    EXPECT_FALSE(drop.refused());
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0], QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/one.json"))});
    EXPECT_EQ(surface.emptyState()->line(), QStringLiteral("JSON files only"));

    // The remote file in the middle is skipped and the others keep the order they came in, z
    // before y, so nothing is sorted.
    dropOn(*filesData({QStringLiteral("/tmp/z.json"), QStringLiteral("https://example.org/web.json"), QStringLiteral("/tmp/y.json")}));
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[1], (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/z.json")), QUrl::fromLocalFile(QStringLiteral("/tmp/y.json"))}));

    // Sets up a refusal without any events, so that the next drop has one to clear.
    drop.deliver({QUrl::fromLocalFile(QStringLiteral("/tmp/bad"))});
    EXPECT_TRUE(drop.refused());
    // A drop with no local file is not a refusal; it clears the old one and hands nothing on, so
    // taken stays at 2.
    dropOn(*filesData({QStringLiteral("https://example.org/only.json")}));  // no files at all
    EXPECT_FALSE(drop.refused());
    EXPECT_EQ(taken.size(), 2);
}

} // namespace
} // namespace wendrix
