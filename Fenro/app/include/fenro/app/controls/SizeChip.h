#pragma once

#include <QAbstractButton>
#include <QString>

#include <functional>

namespace fenro {

// A small choice of size: its text centred on a 44 × 26 capsule, filled with the accent gradient
// and white text when on, the control fill and secondary text when not. Only the capsule takes
// clicks; assistive technologies read a button, checked while on.
class SizeChip : public QAbstractButton {
public:
    SizeChip(const QString& text, bool on, std::function<void()> action, QWidget* parent = nullptr);

    static constexpr int chipWidth = 44;
    static constexpr int chipHeight = 26;

    bool isOn() const { return on_; }
    void setOn(bool on);
    // How opaque the chip is drawn (a faded chip still takes clicks); 1 unless set.
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    QSize sizeHint() const override { return QSize(chipWidth, chipHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override {}

private:
    bool on_;
    double opacity_ = 1;
    std::function<void()> action_;
};

} // namespace fenro
