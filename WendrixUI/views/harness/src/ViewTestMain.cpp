// The entry point of view test programs: one application object on the offscreen platform for
// the whole run, made before the first test and gone before the program ends.

#include "wendrix/views/ViewHarness.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    wendrix::ViewHarness::shared();
    return RUN_ALL_TESTS();
}
