#pragma once

#include <QAbstractButton>

#include <functional>
#include <string>

namespace wendrix {

// A small round icon button at the trailing end of a row: the symbol in secondary ink, 11 points
// semibold, centred in 24 × 24 points over a circle of the control fill. `label` is its tooltip
// and accessible name, kept while disabled.
class RowIconButton : public QAbstractButton {
public:
    RowIconButton(std::string symbol, const QString& label, bool enabled, std::function<void()> action,
                  QWidget* parent = nullptr);

    const std::string& symbol() const { return symbol_; }
    void setLabel(const QString& label);
    static constexpr int side = 24;

    QSize sizeHint() const override { return {side, side}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
};

} // namespace wendrix
