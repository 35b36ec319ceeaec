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
    // Lays out only what changed since the last layout (a change of a child's size hint marks its
    // layouts for it): a layout made anew here would post another layout request to the content,
    // and a panel that measures on each such request would never come to rest.
    if (QLayout* layout = content.layout()) layout->activate();
    return fittingSize(QSizeF(content.sizeHint()));
}

} // namespace wendrix::HostedPanel
