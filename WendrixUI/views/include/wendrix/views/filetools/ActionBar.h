#pragma once

#include "wendrix/views/notices/BusyBar.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QShortcut;

namespace wendrix {

// The bar along the bottom of a file tool: a line saying what the main action will do, an
// optional note under it (a link when it can be pressed), and the prominent action button at the
// trailing end, which Return presses when `returnKey` is set and Ctrl+Return presses always; both
// do nothing while the action is disabled. While the action runs the bar shows only the kit's
// busy bar. It is at least 72 points high, on the card colour with a hairline along its top.
class ActionBar : public QWidget {
public:
    struct Busy {
        QString sentence;
        std::optional<double> value;
        std::function<void()> stop;
        std::optional<BusyBar::Also> also;
        std::optional<QString> label;
    };
    struct Note {
        QString text;
        QString hint;
        std::function<void()> run;
    };

    ActionBar(const QString& line, const QString& action, bool enabled, bool returnKey, std::optional<Busy> busy,
              std::optional<Note> note, std::function<void()> run, QWidget* parent = nullptr);

    static constexpr double minimumHeight = 72;
    static constexpr double padding = 18;
    static constexpr double spacing = 12;

    // None while busy.
    QAbstractButton* actionButton() const { return button_; }
    BusyBar* busyBar() const { return busyBar_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void start();

    bool enabled_;
    std::function<void()> run_;
    QAbstractButton* button_ = nullptr;
    BusyBar* busyBar_ = nullptr;
};

} // namespace wendrix
