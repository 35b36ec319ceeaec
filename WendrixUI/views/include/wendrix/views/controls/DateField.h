#pragma once

#include "wendrix/system/Binding.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QLocale>
#include <QString>

#include <optional>

namespace wendrix {

// A typed date entry: a date-and-time edit without buttons, frame or background, in the 13-point
// system font, showing year, month and day (and hours and minutes with `time`). It writes the
// selection only when the user changes the date; `refresh` brings it in line with the caller's
// values (the selection, `earliest`, `time`) and writes nothing back. Dates before `earliest`
// cannot be entered.
class DateField : public QDateTimeEdit {
public:
    DateField(const QString& title, Binding<QDateTime> selection, std::optional<QDateTime> earliest, bool time,
              QWidget* parent = nullptr);

    // The locale's short date, with the year in full, and with `time` the hours and minutes.
    static QString displayFormat(const QLocale& locale, bool time);

    void setEarliest(std::optional<QDateTime> earliest);
    void setTime(bool time);
    // Takes the caller's values again; writes nothing into the selection.
    void refresh();

private:
    QString title_;
    Binding<QDateTime> selection_;
    std::optional<QDateTime> earliest_;
    bool time_;
    bool updating_ = false;
};

} // namespace wendrix
