#pragma once

#include <QAbstractButton>
#include <QString>

class QMenu;

namespace fenro {

// A plain button showing its text (11 points, medium, secondary ink) and 3 points after it a
// small bold chevron in tertiary ink; a click opens its menu under it, made afresh each time by
// the kind of button.
class MenuButton : public QAbstractButton {
public:
    explicit MenuButton(const QString& text, QWidget* parent = nullptr);

    static constexpr int spacing = 3;

    // The menu a click opens; made afresh at each opening, none before.
    QMenu* menu() const { return menu_; }
    // The button's menu, made afresh.
    QMenu* makeMenu();

    QSize sizeHint() const override;

protected:
    // Puts the button's choices into a new, empty menu.
    virtual void fill(QMenu& menu) = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    QMenu* menu_ = nullptr;
};

} // namespace fenro
