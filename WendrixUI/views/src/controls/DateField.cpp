/*
 * Ties a date and time editor to a binding in both directions. An edit is written to the binding,
 * while refresh brings the format, earliest limit and bound value into the editor. During refresh
 * updating_ is set, so the change signals it causes are not written back. The constructor and both
 * setters end in refresh.
 */
#include "wendrix/views/controls/DateField.h"

#include "wendrix/views/paint/QtTokens.h"

#include <QRegularExpression>

namespace wendrix {

DateField::DateField(const QString& title, Binding<QDateTime> selection, std::optional<QDateTime> earliest, bool time, QWidget* parent)
    : QDateTimeEdit(parent), title_(title), selection_(std::move(selection)), earliest_(std::move(earliest)), time_(time) {
    setObjectName(QStringLiteral("dateField"));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFrame(false);
    setStyleSheet(QStringLiteral("background: transparent"));
    setFont(qFont(FontToken{13, std::nullopt, false}));
    setCalendarPopup(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& picked) {
        if (!updating_) selection_.set(picked);
    });
    refresh();
}

// For example, M/d/yy becomes M/d/yyyy, and h:mm:ss AP becomes h:mm AP.
QString DateField::displayFormat(const QLocale& locale, bool time) {
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // Two-digit years cannot be typed unambiguously.
    if (!date.contains(QStringLiteral("yyyy"))) date.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    if (!time) return date;
    QString clock = locale.timeFormat(QLocale::ShortFormat);
    // Hours and minutes only.
    clock.remove(QRegularExpression(QStringLiteral("[^Hhm]*s+")));
    return date + QLatin1Char(' ') + clock.trimmed();
}

void DateField::setEarliest(std::optional<QDateTime> earliest) {
    earliest_ = std::move(earliest);
    refresh();
}

void DateField::setTime(bool time) {
    time_ = time;
    refresh();
}

void DateField::refresh() {
    updating_ = true;
    const QString format = displayFormat(locale(), time_);
    if (QDateTimeEdit::displayFormat() != format) setDisplayFormat(format);
    // A new limit can push the editor's value up; updating_ keeps that out of the binding, which
    // may go on holding an earlier date than the one shown.
    if (earliest_) setMinimumDateTime(*earliest_);
    else clearMinimumDateTime();
    const QDateTime wanted = selection_();
    // An invalid bound date leaves the editor's value alone.
    if (wanted.isValid() && dateTime() != wanted) setDateTime(wanted);
    setAccessibleName(title_);
    updating_ = false;
}

} // namespace wendrix
