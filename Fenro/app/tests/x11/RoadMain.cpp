// The entry point of the road tests: one application object on the offscreen platform for the
// twins of the program's views (see RoadTwins.h), in the font the program finds on the desktop.

#include "wendrix/views/ViewHarness.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The twins are laid out here; the program itself runs on the test's X server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wendrix::ViewHarness::shared();
    // The font Qt gives an application on an X server without a desktop's own theme.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    return RUN_ALL_TESTS();
}
