#pragma once

#include "wendrix/views/notices/NoticeOutcome.h"

#include <QWidget>

#include <optional>
#include <string>

namespace wendrix {

class CheckDraw;

// A notice card's 32-point round badge for an outcome: done shows the caller's symbol in the
// on-accent ink on the accent gradient, or without one the drawn check mark; failed and locked
// show a warning triangle or a padlock in the secondary ink on the control fill. A faint white
// outline lies on top (stronger for done), and done casts an accent shadow.
class NoticeBadge : public QWidget {
public:
    NoticeBadge(NoticeOutcome outcome, const std::optional<std::string>& symbol, QWidget* parent = nullptr);

    static constexpr double side = 32;

    // The symbol drawn for the outcome; none for done without one, which draws the check mark.
    static std::optional<std::string> symbolFor(NoticeOutcome outcome, const std::optional<std::string>& symbol);
    static double outlineOpacity(NoticeOutcome outcome);
    // The shadow's opacity of the accent's top colour: 0.35 for done, else none.
    static double shadowOpacity(NoticeOutcome outcome);

    NoticeOutcome outcome() const { return outcome_; }
    CheckDraw* checkDraw() const { return check_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NoticeOutcome outcome_;
    std::optional<std::string> symbol_;
    CheckDraw* check_ = nullptr;
};

} // namespace wendrix
