#pragma once

#include <QAbstractButton>

#include <functional>

namespace fenro {

// The main page's way to the "More layouts" page: three quiet glyphs (sixths, ninths, fourths),
// the words "More layouts" and a chevron, 34 points high on a rounded control-fill card with a
// 1-point inner border; the whole card takes the click.
class MoreLayoutsButton : public QAbstractButton {
public:
    explicit MoreLayoutsButton(std::function<void()> action, QWidget* parent = nullptr);

    static constexpr int buttonHeight = 34;
    static constexpr double radius = 10;
    static constexpr int padX = 10;
    static constexpr QSize glyphSize{22, 15};

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fenro
