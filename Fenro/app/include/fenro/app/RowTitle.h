#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace wendrix {
class InkText;
}

namespace fenro {

// A settings row's text: the title (when given) in the row-title font and primary ink over the
// detail (when given) in the detail font and secondary ink, 2 points apart, the detail wrapped
// onto as many lines as it needs; it takes all the width its row leaves.
class RowTitle : public QWidget {
public:
    RowTitle(std::optional<QString> title, std::optional<QString> detail, QWidget* parent = nullptr);

    // None when not given.
    wendrix::InkText* titleText() const { return title_; }
    wendrix::InkText* detailText() const { return detail_; }

private:
    wendrix::InkText* title_ = nullptr;
    wendrix::InkText* detail_ = nullptr;
};

} // namespace fenro
