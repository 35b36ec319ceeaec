#pragma once

#include <QPointer>
#include <QWidget>

namespace wendrix {

// What a menu-bar panel shows: the owner's content clipped to a rounded rectangle of radius 24 on
// the window surface, with a 1-point card stroke inside its edge drawn over it.
class MenuBarCard : public QWidget {
public:
    static constexpr double radius = 24;

    explicit MenuBarCard(QWidget* content);

    QWidget* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Border;

    QPointer<QWidget> content_;
    QWidget* border_ = nullptr;
};

} // namespace wendrix
