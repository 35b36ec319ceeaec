#pragma once

#include <QWidget>

#include <vector>

namespace fenro {

// Two columns of cards side by side, 12 points apart, both as tall as the taller one, so the last
// cards of the two end on the same line. The row is as tall as its content needs.
class Columns : public QWidget {
public:
    Columns(const std::vector<QWidget*>& left, const std::vector<QWidget*>& right, QWidget* parent = nullptr);

    static constexpr int spacing = 12;

    QWidget* leftColumn() const { return left_; }
    QWidget* rightColumn() const { return right_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    QWidget* left_;
    QWidget* right_;
};

} // namespace fenro
