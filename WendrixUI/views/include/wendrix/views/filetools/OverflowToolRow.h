#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace wendrix {

class PillButton;

// A one-line toolbar, 30 points high, that fits itself to its width: the leading tools that fit
// are shown, the rest move into a "More" menu, and the pinned tools always stay at the trailing
// end after a flexible space of at least 8 points. The split is worked out anew on every layout.
class OverflowToolRow : public QWidget {
public:
    // A tool is known by its title; titles are unique within the tools and within the pinned.
    struct Tool {
        QString title;
        std::string symbol;
        bool enabled = true;
        std::function<void()> run;
    };
    // The width of a title in the chip's font.
    using Measure = std::function<double(const QString&)>;

    OverflowToolRow(std::vector<Tool> tools, std::vector<Tool> pinned, QWidget* parent = nullptr);

    static constexpr int rowHeight = 30;
    static constexpr double gap = 4;
    static constexpr double spacerMinimum = 8;

    // The width of a tool's chip: the measured title rounded up, plus the symbol, the space after
    // it and the pill's insets (50 points).
    static double chipWidth(const QString& title, const Measure& measure);
    // Measured in the pill's font, the system font at 12 points, semibold.
    static double chipWidth(const QString& title);
    static Measure chipMeasure();
    // How many leading tools are shown at `width`: all when they fit beside the pinned tools and
    // the spacer, else as many as fit beside the More menu too (maybe none).
    static int visibleCount(const std::vector<QString>& tools, const std::vector<QString>& pinned, double width,
                            const Measure& measure);

    int shownCount() const { return shown_; }
    // The More menu's button; hidden while every tool is shown.
    PillButton* moreButton() const { return more_; }
    // The menu's items for the tools that did not fit.
    QMenu* moreMenu() const { return menu_; }
    const std::vector<PillButton*>& toolButtons() const { return toolButtons_; }
    const std::vector<PillButton*>& pinnedButtons() const { return pinnedButtons_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit(double width);

    std::vector<Tool> tools_;
    std::vector<Tool> pinned_;
    std::vector<PillButton*> toolButtons_;
    std::vector<PillButton*> pinnedButtons_;
    PillButton* more_;
    QMenu* menu_;
    int shown_ = -1;
};

} // namespace wendrix
