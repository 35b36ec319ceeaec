#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace wendrix {

// An icon drawn in code for every size it is asked for, keeping one picture per size.
struct DrawnIcon {
    using Draw = std::function<QImage(QSize)>;
    // `key` names the kind of drawing (the icon engine's key).
    static QIcon make(Draw draw, const QString& key);
};

} // namespace wendrix
