#pragma once

#include "wendrix/views/ViewHarness.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace wendrix {

// A view test: the shared harness, reset before each test.
struct ViewTest : ::testing::Test {
    ViewHarness& harness = ViewHarness::shared();
    void SetUp() override { harness.reset(); }
    void TearDown() override { harness.reset(); }
};

// Channels equal within `tolerance` of 255.
inline bool near(QColor a, QColor b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

inline QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Shows the widget on no screen, so its layouts run and it can take focus.
inline void showOffscreen(QWidget& w) {
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
}

} // namespace wendrix
