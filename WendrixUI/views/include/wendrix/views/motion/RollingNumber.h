#pragma once

#include "wendrix/motion/Animation.h"
#include "wendrix/tokens/DynamicColor.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace wendrix {

// A number shown in the caller's own text, in a font with monospaced digits, whose changed
// digits roll to the new value over the slow motion (up when it rises, down when it falls).
// Under reduced motion, or drawn off screen, the new text replaces the old at once.
class RollingNumber : public QWidget {
public:
    RollingNumber(double value, const QString& text, const QFont& font, QWidget* parent = nullptr);
    ~RollingNumber() override;

    double value() const { return value_; }
    QString text() const { return text_; }
    // Rolls to the new value, or without `animated` shows it at once.
    void setValue(double value, const QString& text, bool animated = true);
    // The text's colour; `Ink::primary` unless set.
    void setInk(const DynamicColor& ink);

    bool rolling() const { return run_.has_value(); }
    // How far the roll from the old text has gone: 1 at rest.
    double progress() const { return progress_; }

    static std::optional<Animation> animation(bool reduce);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_;
    QString text_;
    QString from_;
    bool rising_ = true;
    double progress_ = 1;
    DynamicColor ink_;
    std::optional<std::uint64_t> run_;
};

} // namespace wendrix
