#pragma once

#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <QColor>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace fenro::testing {

// A view test of the application's views: the shared harness, reset around each test.
struct ViewFixture : ::testing::Test {
    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();
    void SetUp() override { harness.reset(); }
    void TearDown() override { harness.reset(); }

    // The application's accent and a still, off-screen look on `view`.
    static void stage(QWidget* view) {
        wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(wendrix::AccentPair::fenro()));
        wendrix::ViewEnvironment::setOffscreen(view, true);
    }
};

// The pointer comes into or leaves `widget`.
inline void enter(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &event);
}
inline void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

inline bool near(QColor a, QColor b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace fenro::testing
