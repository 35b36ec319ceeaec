#pragma once

#include "wendrix/system/Binding.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

namespace wendrix {

class DateField;

// A date entry in the glass look: the `DateField` at its natural size, 8 points in from either
// side, at least 28 points high, on a rounded field with a hairline border. It takes the
// caller's values again each time it paints.
class GlassDatePicker : public QWidget {
public:
    GlassDatePicker(const QString& title, Binding<QDateTime> selection, std::optional<QDateTime> earliest, bool time,
                    QWidget* parent = nullptr);

    static constexpr double minHeight = 28;
    static constexpr double padding = 8;
    static constexpr double radius = 8;

    DateField* field() const { return field_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DateField* field_;
};

} // namespace wendrix
