#pragma once

#include "fenro/app/controls/ClosedRange.h"
#include "wendrix/system/Binding.h"

#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace fenro {

// A whole number of points typed into a small rounded field (62 × 24): the label is its
// placeholder and accessible name. What is typed is committed on Return, on leaving the field and
// when the field goes away; while it has focus, outside changes of the value leave the typing
// alone. An unreadable or empty entry snaps back to the last good value.
class PointsField : public QLineEdit {
public:
    PointsField(const QString& label, wendrix::Binding<std::int64_t> value, ClosedRange range, QWidget* parent = nullptr);

    static constexpr int fieldWidth = 62;
    static constexpr int fieldHeight = 24;

    // A whole decimal number: an optional sign and digits only, within 64 bits, after white space
    // is trimmed at both ends; nothing otherwise.
    static std::optional<std::int64_t> parse(std::string_view text);
    // The value a commit of `text` leaves: the number read, limited to the range, else `previous`.
    static std::int64_t committed(std::string_view text, std::int64_t previous, ClosedRange range);

    // Commits the text now: the value follows it and the text shows the value.
    void commit();
    // The value changed elsewhere: shown unless the user is typing.
    void refresh();
    // The accent border while the field has keyboard focus; a caller may show it regardless
    // (true) or leave it to the focus (none).
    void setRingShown(std::optional<bool> shown);
    bool ringShown() const;
    // Told after every commit.
    std::function<void()> onCommit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    wendrix::Binding<std::int64_t> value_;
    ClosedRange range_;
    std::optional<bool> ring_;
};

} // namespace fenro
