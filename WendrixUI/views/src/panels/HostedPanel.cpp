#include "wendrix/views/panels/HostedPanel.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace wendrix::HostedPanel {

QSize fittingSize(QSizeF fitting) {
    const int w = fitting.width() > 0 ? static_cast<int>(std::ceil(fitting.width())) : 0;
    const int h = fitting.height() > 0 ? static_cast<int>(std::ceil(fitting.height())) : 0;
    return QSize(std::max(w, minimumSize.width()), std::max(h, minimumSize.height()));
}

QSize fittingSize(QWidget& content) {
    if (QLayout* layout = content.layout()) {
        layout->invalidate();
        layout->activate();
    }
    content.updateGeometry();
    return fittingSize(QSizeF(content.sizeHint()));
}

} // namespace wendrix::HostedPanel
