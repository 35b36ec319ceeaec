#pragma once

#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/system/Binding.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace fenro::shots {

// A still backdrop in the application's accent for the application's views in the gallery,
// with a column laid out 18 points in from its edges.
inline std::unique_ptr<wendrix::Backdrop> appStage(QVBoxLayout** column = nullptr) {
    auto view = std::make_unique<wendrix::Backdrop>();
    wendrix::ViewEnvironment::setAccent(view.get(), wendrix::Accent(wendrix::AccentPair::fenro()));
    wendrix::ViewEnvironment::setOffscreen(view.get(), true);
    auto* box = new QVBoxLayout(view.get());
    box->setContentsMargins(18, 18, 18, 18);
    box->setSpacing(12);
    if (column) *column = box;
    return view;
}

// The stage with `widgets` in one row at its top-leading corner.
inline std::unique_ptr<wendrix::Backdrop> rowStage(const std::vector<QWidget*>& widgets, int spacing,
                                                   Qt::Alignment align = Qt::AlignVCenter) {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (QWidget* w : widgets) row->addWidget(w, 0, align);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    return view;
}

// A value the gallery's controls read and write, kept as long as a binding to it.
template <typename T>
wendrix::Binding<T> kept(T value) {
    auto shared = std::make_shared<T>(std::move(value));
    return wendrix::Binding<T>{[shared] { return *shared; }, [shared](const T& v) { *shared = v; }};
}

} // namespace fenro::shots
