#pragma once

#include <QColor>
#include <QMetaObject>

#include <functional>
#include <memory>

class QColorDialog;

namespace wendrix {

// A colour well's tie to the process's one shared colour panel (a non-modal colour dialog). The
// link that opened the panel last is the current one, and only the current link hands the
// panel's colour changes to its well; `stop` (when the well goes away) ends the tie, and the
// panel stays open.
class ColorLink : public std::enable_shared_from_this<ColorLink> {
public:
    using Picked = std::function<void(const QColor&)>;

    static std::shared_ptr<ColorLink> make() { return std::shared_ptr<ColorLink>(new ColorLink()); }
    ~ColorLink();
    ColorLink(const ColorLink&) = delete;
    ColorLink& operator=(const ColorLink&) = delete;

    // Makes this link current, sets the panel to `color` (with an opacity control when
    // `supportsOpacity`), follows its changes into `picked` and brings it to the front.
    void open(const QColor& color, bool supportsOpacity, Picked picked);
    void stop();

    bool observing() const { return static_cast<bool>(token_); }
    static std::shared_ptr<ColorLink> current();
    // The shared panel, made on first use.
    static QColorDialog& panel();

private:
    ColorLink() = default;
    void deliver();

    Picked picked_;
    QMetaObject::Connection token_;
};

} // namespace wendrix
