#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QVBoxLayout;

namespace wendrix {
class InkText;
class PillButton;
}

namespace fenro {

// A notice at the top of the panel about what keeps the application from working: a warning
// sign, a title and a detail on a rounded accent-tinted card. While it may not move windows, the
// title names the application, the detail says a window manager that moves windows is missing,
// and a Set Up button calls `open`. The notice of keys another program holds has no button.
class AccessBanner : public QWidget {
public:
    AccessBanner(const std::string& name, std::function<void()> open, QWidget* parent = nullptr);
    // A notice without a button, its texts set later.
    explicit AccessBanner(QWidget* parent = nullptr);
    void setTexts(const QString& title, const QString& detail);

    static constexpr int padding = 12;
    static constexpr double radius = 14;

    static QString titleText(const std::string& name);
    static QString detailText(const std::string& name);

    wendrix::InkText* title() const { return title_; }
    wendrix::InkText* detail() const { return detail_; }
    wendrix::PillButton* setUpButton() const { return setUp_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    wendrix::InkText* title_;
    wendrix::InkText* detail_;
    wendrix::PillButton* setUp_ = nullptr;
    QVBoxLayout* texts_ = nullptr;
    void build(const QString& title, const QString& detail);
};

} // namespace fenro
