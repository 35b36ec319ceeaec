#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;

namespace platform {
class Pasteboard;
}

namespace wendrix {

class RollingNumber;
class WayBack;

// What a file tool shows when a run has finished: a drawn check, the run's headline number
// counting up from 0 when the card comes on screen (at once under reduced motion), a line
// summing the run up, the way to put it back, the skipped items with their reasons and a Copy
// button, and the prominent button that goes on, which Return and Escape press too.
class DoneCard : public QWidget {
public:
    struct Skipped {
        QString name;
        QString reason;
    };
    struct SkippedAll {
        std::int64_t count = 0;
        std::function<QString()> copy;
    };
    using Next = std::pair<QString, std::function<void()>>;

    DoneCard(double value, std::function<QString(double)> text, const QString& line, std::vector<Skipped> skipped,
             std::optional<SkippedAll> skippedAll, platform::Pasteboard& pasteboard, std::function<void()> putBack, Next next,
             QWidget* parent = nullptr);

    static constexpr double maxWidth = 440;

    // The text Copy writes: the whole set's own text, else one "name: reason" line per item.
    static QString copyText(const std::vector<Skipped>& skipped, const std::optional<SkippedAll>& skippedAll);

    RollingNumber* headline() const { return number_; }
    WayBack* wayBack() const { return wayBack_; }
    // None without skipped items.
    QWidget* skippedPanel() const { return panel_; }
    QAbstractButton* copyButton() const { return copy_; }
    QAbstractButton* nextButton() const { return next_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double value_;
    std::function<QString(double)> text_;
    RollingNumber* number_;
    WayBack* wayBack_;
    QWidget* panel_ = nullptr;
    QAbstractButton* copy_ = nullptr;
    QAbstractButton* next_;
};

} // namespace wendrix
