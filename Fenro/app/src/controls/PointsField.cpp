/*
 * A text input for a whole number bound to value_. What is typed stays plain text until commit,
 * which runs on Return, on losing focus and on hiding; it parses the text, passes the number
 * through the range and writes it to the binding. refresh and showEvent go the other way and show
 * the bound value. paintEvent puts a fill under the line edit's text and a border over it,
 * accented while ringShown holds.
 */
#include "fenro/app/controls/PointsField.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>

#include <charconv>
#include <string>

namespace fenro {

using platform::qt::stdstr;

namespace {

constexpr double radius = 8;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

// Accepts blanks around the number, one sign and ASCII digits: " -42 " gives -42 and "+7" gives 7,
// while "4 2", "1.5" and "--3" give nothing.
std::optional<std::int64_t> PointsField::parse(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Blank text and a lone sign end here.
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Read with the sign, so the most negative number fits.
    const std::string digits = (negative ? "-" : "") + std::string(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits were checked above, so what fails here is a number too large for 64 bits, such as
    // 9223372036854775808. It is refused, not cut to the limit.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// A number that can be read goes through range.clamp; text that cannot be read leaves previous
// standing, so a typing mistake does not change the value.
std::int64_t PointsField::committed(std::string_view text, std::int64_t previous, ClosedRange range) {
    const auto read = parse(text);
    return read ? range.clamp(*read) : previous;
}

PointsField::PointsField(const QString& label, wendrix::Binding<std::int64_t> value, ClosedRange range, QWidget* parent)
    : QLineEdit(parent), value_(std::move(value)), range_(range) {
    setObjectName(QStringLiteral("pointsField"));
    setPlaceholderText(label);
    setAccessibleName(label);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setFont(wendrix::qFont(wendrix::Font::roundedHeading));
    setFixedSize(fieldWidth, fieldHeight);
    setTextMargins(4, 0, 4, 0);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setText(QString::number(value_()));
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
}

void PointsField::commit() {
    // Taken once, as it serves both as the fallback for unreadable text and as the test for a
    // change.
    const std::int64_t before = value_();
    const std::int64_t after = committed(stdstr(text()), before, range_);
    if (after != before) value_.set(after);
    // Read back from the binding, so the field shows what was stored: "007" becomes 7, and refused
    // text gives way to the earlier number.
    setText(QString::number(value_()));
    // Runs on each commit, even when the value stayed the same. Return followed by leaving the
    // field therefore calls it twice.
    if (onCommit) onCommit();
}

// A value forces the ring on or off; nullopt lets it follow the focus again.
void PointsField::setRingShown(std::optional<bool> shown) {
    ring_ = shown;
    update();
}

bool PointsField::ringShown() const { return ring_.value_or(hasFocus()); }

void PointsField::refresh() {
    // While the field has the focus, its text may be half typed and must not be overwritten.
    if (!hasFocus()) setText(QString::number(value_()));
}

void PointsField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    update();
}

void PointsField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    commit();
    update();
}

void PointsField::showEvent(QShowEvent* event) {
    QLineEdit::showEvent(event);
    setText(QString::number(value_()));
}

void PointsField::hideEvent(QHideEvent* event) {
    // Text typed but not yet committed would be lost otherwise, since showEvent replaces it with
    // the bound value.
    commit();
    QLineEdit::hideEvent(event);
}

void PointsField::paintEvent(QPaintEvent* event) {
    const auto look = wendrix::ViewEnvironment::appearance(this);
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(wendrix::Painting::roundedRect(QRectF(rect()), radius), wendrix::qColor(wendrix::Surface::fill(), look));
    }
    // The line edit draws its text on the fill; its own base is clear.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, wendrix::qColor(wendrix::Ink::primary(), look));
    palette.setColor(QPalette::PlaceholderText, wendrix::qColor(wendrix::Ink::tertiary(), look));
    // Setting the palette triggers another paint, so it is set only when a colour differs, which
    // stops the field from repainting without end.
    if (palette != this->palette()) setPalette(palette);
    QLineEdit::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = wendrix::qColor(wendrix::Surface::stroke(), look);
    if (ringShown()) {
        border = wendrix::qColor(wendrix::ViewEnvironment::accent(this).top, look);
        // Multiplied, so an accent that is already translucent keeps its share: an alpha of 0.5
        // becomes 0.4.
        border.setAlphaF(border.alphaF() * 0.8f);
    }
    wendrix::Painting::strokeInside(p, QRectF(rect()), radius, border, 1);
}

} // namespace fenro
