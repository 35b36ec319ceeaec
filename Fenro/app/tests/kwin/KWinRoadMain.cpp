// The entry point of the roads in Plasma's Wayland session that click the program's own windows:
// one application object on the offscreen platform for the twins of its views (see RoadTwins.h),
// in the font the program has there (Qt's default without a desktop font set, as for a KDE
// session without one in kdeglobals).

#include "wendrix/views/ViewHarness.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The twins are laid out here; the program itself runs in the test's KWin session.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wendrix::ViewHarness::shared();
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    return RUN_ALL_TESTS();
}
