#pragma once

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <optional>

namespace fenro {

class RowTitle;

// One of several choices: a round mark (a white dot in a thick accent ring when chosen, an empty
// control circle when not) beside the row title, whose detail shows only under the chosen row;
// the chosen row stands on the sidebar highlight. A click anywhere on it calls the action; the
// owner decides which row is on. Assistive technologies read one button, checked while chosen.
class ChoiceRow : public QAbstractButton {
public:
    ChoiceRow(const QString& title, std::optional<QString> detail, bool on, std::function<void()> action,
              QWidget* parent = nullptr);

    static constexpr double markSize = 16;

    bool isOn() const { return on_; }
    void setOn(bool on);
    RowTitle* rowTitle() const { return title_; }
    // The mark's circle in the row.
    QRectF markRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    bool on_;
    std::function<void()> action_;
    void follow();

    RowTitle* title_;
    QString detail_;
};

} // namespace fenro
