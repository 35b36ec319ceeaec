#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace wendrix {

// Stands in for the kit's empty-state block until it is built: an empty block that keeps what
// it was given (the title as its accessible name, the line as its description) and draws
// nothing.
class StandInEmptyState : public QWidget {
public:
    using Action = std::pair<QString, std::function<void()>>;

    StandInEmptyState(std::string symbol, const QString& title, const QString& line, std::optional<Action> action,
                      bool prominent, QWidget* parent = nullptr);

    QString title() const { return title_; }
    QString line() const { return line_; }
    void setLine(const QString& line);

    QSize sizeHint() const override { return QSize(240, 120); }

private:
    std::string symbol_;
    QString title_;
    QString line_;
    std::optional<Action> action_;
    bool prominent_;
};

} // namespace wendrix
