#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace wendrix {

class InkText;
class PillButton;

// The bar under a list with ticked or selected rows: one line, items 8 points apart and centred
// vertically, at least 28 points high. In order: Tick All Shown and the untick button when their
// actions are given (the untick button disabled while nothing can be unticked), the count line in
// the chip font with the secondary ink (4 points further off when Tick All Shown is there), a
// flexible space of at least 8 points, the caller's trailing widget, and up to three further
// actions. Every button is a plain pill.
class BulkBar : public QWidget {
public:
    struct Action {
        QString title;
        std::function<void()> run;
    };
    // Which title the untick button carries: Untick All, or Untick All Shown.
    enum class Untick { all, shown };

    static constexpr int spacing = 8;
    static constexpr int minimumHeight = 28;
    static constexpr int lineLead = 4;
    static constexpr int flexibleMinimum = 8;
    static constexpr std::size_t maxActions = 3;

    // Empty functions are absent buttons; `trailing` (which may be none) becomes the bar's child.
    BulkBar(const QString& line, std::function<void()> tickAllShown, std::function<void()> untickAll, bool canUntick,
            std::vector<Action> actions, QWidget* trailing, const QString& untickTitle, QWidget* parent = nullptr);

    // Counting ticks: "3 of 10 ticked" (with the size text after a comma when given); the untick
    // button is enabled while something is ticked.
    static BulkBar* ticks(std::int64_t ticked, std::int64_t total, const std::optional<QString>& size, Untick untick,
                          std::function<void()> tickAllShown, std::function<void()> untickAll, const std::function<QWidget*()>& trailing,
                          QWidget* parent = nullptr);
    static BulkBar* ticks(std::int64_t ticked, std::int64_t total, const std::optional<QString>& size, Untick untick,
                          std::function<void()> tickAllShown, std::function<void()> untickAll, QWidget* parent = nullptr);
    // Counting a selection: "3 selected" and the first three of `actions`, no tick buttons.
    static BulkBar* selection(std::int64_t selected, std::vector<Action> actions, QWidget* parent = nullptr);

    QString line() const;
    QString untickTitle() const { return untickTitle_; }
    bool canUntick() const { return canUntick_; }
    const std::vector<Action>& actions() const { return actions_; }

    InkText* lineText() const { return line_; }
    PillButton* tickAllShownButton() const { return tickAllShown_; }
    PillButton* untickButton() const { return untick_; }
    const std::vector<PillButton*>& actionButtons() const { return actionButtons_; }
    QWidget* trailing() const { return trailing_; }

private:
    InkText* line_;
    PillButton* tickAllShown_ = nullptr;
    PillButton* untick_ = nullptr;
    std::vector<PillButton*> actionButtons_;
    QWidget* trailing_;
    std::vector<Action> actions_;
    QString untickTitle_;
    bool canUntick_;
};

} // namespace wendrix
