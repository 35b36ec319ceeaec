#pragma once

#include <QString>
#include <QWidget>

namespace wendrix {
class InkText;
}

namespace fenro {

// A title over a detail line, 2 points apart at the leading edge: the title in the row-title
// font and primary ink, the detail in the detail font and secondary ink, wrapping onto as many
// lines as it needs. Read by assistive technologies as one element. Both texts are plain.
class TitleDetail : public QWidget {
public:
    TitleDetail(const QString& title, const QString& detail, QWidget* parent = nullptr);

    static constexpr int gap = 2;

    wendrix::InkText* titleText() const { return title_; }
    wendrix::InkText* detailText() const { return detail_; }

private:
    wendrix::InkText* title_;
    wendrix::InkText* detail_;
};

} // namespace fenro
