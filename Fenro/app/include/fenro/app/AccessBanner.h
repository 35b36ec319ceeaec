#pragma once

#include "wendrix/Permission.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace wendrix {
class InkText;
class PillButton;
}

namespace fenro {

// The notice at the top of the panel while the application may not move windows: a warning sign,
// a title naming the application, a detail naming the Accessibility permission as the desktop
// calls it, and a Set Up button that calls `open`; on a rounded accent-tinted card.
class AccessBanner : public QWidget {
public:
    AccessBanner(const std::string& name, std::function<void()> open, QWidget* parent = nullptr);

    static constexpr int padding = 12;
    static constexpr double radius = 14;

    static QString titleText(const std::string& name);
    static QString detailText(const std::string& name, const wendrix::Permission& permission);

    wendrix::InkText* title() const { return title_; }
    wendrix::InkText* detail() const { return detail_; }
    wendrix::PillButton* setUpButton() const { return setUp_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    wendrix::InkText* title_;
    wendrix::InkText* detail_;
    wendrix::PillButton* setUp_;
};

} // namespace fenro
