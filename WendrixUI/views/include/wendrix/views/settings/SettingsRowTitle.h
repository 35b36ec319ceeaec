#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace wendrix {

class InkText;

// A settings row's text: the title in the row-title font over the detail in the detail font,
// both wrapping, at the leading edge of the full width. A missing title, or a missing or empty
// detail, takes no room. Assistive technologies read it as one element.
class SettingsRowTitle : public QWidget {
public:
    SettingsRowTitle(std::optional<QString> title, std::optional<QString> detail, QWidget* parent = nullptr);

    // None when not shown.
    InkText* titleText() const { return title_; }
    InkText* detailText() const { return detail_; }

private:
    InkText* title_ = nullptr;
    InkText* detail_ = nullptr;
};

} // namespace wendrix
