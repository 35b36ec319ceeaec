#pragma once

#include <QSize>
#include <QSizeF>

class QWidget;

// The size hosted content asks for, rounded up to whole pixels and at least 100 × 60.
namespace wendrix::HostedPanel {

inline constexpr QSize minimumSize{100, 60};

QSize fittingSize(QSizeF fitting);
// The content's own fitting size (its layout's, else its size hint) after laying it out.
QSize fittingSize(QWidget& content);

} // namespace wendrix::HostedPanel
