#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace wendrix {

class GlassCard;

// A group of settings rows: an optional section label over a glass card (radius 14) that stacks
// the rows 16 points in from its sides, with a 1-point hairline before every row but the first.
class SettingsGroup : public QWidget {
public:
    explicit SettingsGroup(std::optional<QString> title, QWidget* parent = nullptr);

    void addRow(QWidget* row);
    GlassCard* card() const { return card_; }

private:
    GlassCard* card_;
    QVBoxLayout* rows_;
};

} // namespace wendrix
