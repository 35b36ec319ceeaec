#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace fenro::testing {

// The settings views carry no meta-object of their own, so a widget's kind is told by a cast.

// The widget named `name` inside `page`, when it is a `W`; none (and a failed expectation)
// otherwise.
template <typename W>
W* named(const QWidget& page, const QString& name) {
    W* widget = dynamic_cast<W*>(page.findChild<QWidget*>(name));
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// Every `W` inside `in`, in the order of the widget tree.
template <typename W>
std::vector<W*> allOf(const QWidget& in) {
    std::vector<W*> out;
    for (QWidget* w : in.findChildren<QWidget*>())
        if (auto* kind = dynamic_cast<W*>(w)) out.push_back(kind);
    return out;
}

} // namespace fenro::testing
