#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace wendrix {

class SettingsRowTitle;

// One settings row: its title and optional detail at the leading edge and the caller's control
// at the trailing edge, 12 points apart, centred on each other, with 12 points above and below.
class SettingsRow : public QWidget {
public:
    // Takes `trailing`; none leaves the row its text alone.
    SettingsRow(const QString& title, std::optional<QString> detail, QWidget* trailing, QWidget* parent = nullptr);

    SettingsRowTitle* rowTitle() const { return title_; }
    QWidget* trailing() const { return trailing_; }

private:
    SettingsRowTitle* title_;
    QWidget* trailing_;
};

} // namespace wendrix
