#include "platform/qt/QtDesktopCalls.h"
#include "platform/qt/QtPasteboard.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>

using platform::OpenAsk;
using platform::QtDesktopCalls;
using platform::SaveAsk;

TEST(QtDesktopCalls, OpenPanelsChooseFilesOrFolders) {
    qtTestApp();
    struct Case {
        bool folders, multiple, canCreateFolders;
        QFileDialog::FileMode mode;
    };
    const Case cases[] = {
        {true, false, true, QFileDialog::Directory},
        {false, false, false, QFileDialog::ExistingFile},
        {false, true, false, QFileDialog::ExistingFiles},
    };
    for (const auto& c : cases) {
        OpenAsk ask;
        ask.folders = c.folders;
        ask.multiple = c.multiple;
        ask.canCreateFolders = c.canCreateFolders;
        ask.prompt = "Import";
        QFileDialog dialog;
        QtDesktopCalls::configure(dialog, ask);
        EXPECT_EQ(dialog.fileMode(), c.mode);
        EXPECT_EQ(dialog.testOption(QFileDialog::ShowDirsOnly), c.folders) << "folders only: no files to pick";
        EXPECT_EQ(dialog.testOption(QFileDialog::ReadOnly), !c.canCreateFolders);
        EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "Import");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    }
}

TEST(QtDesktopCalls, TypesRestrictThePanelOnlyWhenGiven) {
    qtTestApp();
    QFileDialog any;
    QtDesktopCalls::configure(any, OpenAsk{});
    const QStringList anyFilters = any.nameFilters();
    EXPECT_TRUE(anyFilters.isEmpty() || anyFilters.contains("All Files (*)")) << anyFilters.join(";").toStdString();

    OpenAsk ask;
    ask.types = {"json", ".fenro"};
    QFileDialog some;
    QtDesktopCalls::configure(some, ask);
    EXPECT_EQ(some.nameFilters(), QStringList{"*.json *.fenro"});

    QFileDialog save;
    QtDesktopCalls::configure(save, SaveAsk{"Workspace.json", {"json"}, std::filesystem::path("/tmp")});
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save.directory().absolutePath(), "/tmp");
}

TEST(QtDesktopCalls, CancelledPanelsGiveNothing) {
    qtTestApp();
    QtDesktopCalls calls;
    const auto cancelSoon = [] {
        QTimer::singleShot(0, [] {
            if (auto* w = QApplication::activeModalWidget()) w->close();
        });
    };
    cancelSoon();
    EXPECT_TRUE(calls.openPanel(OpenAsk{}).empty());
    cancelSoon();
    EXPECT_EQ(calls.savePanel(SaveAsk{"a.json", {}, std::nullopt}), std::nullopt);
}

TEST(QtPasteboard, RoundTripsText) {
    qtTestApp();
    platform::QtPasteboard board;
    board.setString("fenro ✓");
    EXPECT_EQ(board.string(), "fenro ✓");
}
