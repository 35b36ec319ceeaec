#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace fenro {

// One window of the stack list: its application's icon (or a dashed stand-in), its label, and
// for the front window a semibold label and a check mark. The whole row is clickable; it is
// highlighted while hovered.
class StackListRow : public QWidget {
public:
    static constexpr int height = 28;
    static constexpr int inset = 8;
    static constexpr int iconSide = 18;
    static constexpr int spacing = 8;
    static constexpr int minimumGap = 12;

    StackListRow(QString label, std::optional<QImage> icon, bool front, QWidget* parent = nullptr);

    QString label() const { return label_; }
    bool front() const { return front_; }
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool on);

    // Pointer entering or leaving, and a click.
    std::function<void()> entered;
    std::function<void()> left;
    std::function<void()> clicked;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont labelFont() const;

    QString label_;
    std::optional<QImage> icon_;
    bool front_;
    bool highlighted_ = false;
    bool pressed_ = false;
};

} // namespace fenro
