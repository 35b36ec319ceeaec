#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace wendrix {

class InkText;
class PillButton;

// What fills an empty list or page: an accent tile with the symbol `symbol` in a soft accent glow,
// the `title` as a heading, an explanatory `line` at most 340 points wide and, only when there is
// an action, a pill button (prominent or not) that runs it. Everything is centred in the width
// offered, 24 points in from every side. The texts are shown as they are given; the art is only
// painted, so assistive technologies read the heading (as a header), the line and the button.
class EmptyState : public QWidget {
public:
    using Action = std::pair<QString, std::function<void()>>;

    EmptyState(std::string symbol, const QString& title, const QString& line, std::optional<Action> action, bool prominent,
               QWidget* parent = nullptr);

    static constexpr double artHeight = 96;
    static constexpr double tileSize = 58;
    static constexpr double lineWidth = 340;
    static constexpr double padding = 24;

    QString title() const;
    QString line() const;
    void setLine(const QString& line);

    InkText* titleText() const { return title_; }
    InkText* lineText() const { return line_; }
    // None without an action.
    PillButton* button() const { return button_; }
    // Where the art sits: as wide as the block inside its padding, `artHeight` high.
    QRectF artRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    InkText* title_;
    InkText* line_;
    PillButton* button_ = nullptr;
};

} // namespace wendrix
