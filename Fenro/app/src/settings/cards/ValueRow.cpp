/*
 * Shows a whole number as formatted text over a slider that edits it. The slider works in doubles,
 * so a binding in between converts each position with stored, writes it to value_ and then updates
 * the rolling label from what value_ reads back.
 */
#include "fenro/app/settings/cards/ValueRow.h"

#include "fenro/app/settings/cards/RowTitle.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/GlassSlider.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/motion/RollingNumber.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace fenro {

// Drops the fraction toward zero, so 7.9 gives 7 and -7.9 gives -7. The limit of 9.2e18 lies just
// inside the 64-bit range, because casting a double beyond that range is undefined. NaN and the
// infinities give 0.
std::int64_t ValueRow::stored(double position) {
    if (!std::isfinite(position)) return 0;
    constexpr double top = 9.2e18;
    return static_cast<std::int64_t>(std::trunc(std::max(-top, std::min(position, top))));
}

// The parameter valueText hides the method of that name and has been moved from by the time the
// body runs, hence this->valueText() throughout.
ValueRow::ValueRow(std::optional<QString> title, std::optional<QString> detail, Format valueText,
                   wendrix::Binding<std::int64_t> value, ClosedRange range, std::int64_t step, QWidget* parent)
    : QWidget(parent), value_(std::move(value)), format_(std::move(valueText)) {
    setObjectName(QStringLiteral("valueRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(new RowTitle(title, detail, this), 1);
    // The value's text in the chip font with digits of equal width; a change rolls its digits.
    valueLabel_ = new wendrix::RollingNumber(double(value_()), this->valueText(), wendrix::qFont(wendrix::Font::chip), this);
    valueLabel_->setObjectName(QStringLiteral("valueRow.value"));
    valueLabel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    head->addWidget(valueLabel_, 0, Qt::AlignTop);
    column->addLayout(head);

    // The slider is named by the title, else by the detail, else not at all.
    const QString name = title ? *title : detail.value_or(QString());
    wendrix::Binding<double> position{[this] { return double(value_()); },
                                      [this](const double& v) {
                                          // Write first, then read back: the label shows the value
                                          // the binding now holds, not the raw slider position.
                                          value_.set(stored(v));
                                          valueLabel_->setValue(double(value_()), this->valueText());
                                      }};
    slider_ = new wendrix::GlassSlider(name, std::move(position), double(range.lower), double(range.upper), double(step),
                                       [this](double) { return this->valueText(); }, false, this);
    slider_->setObjectName(QStringLiteral("valueRow.slider"));
    column->addWidget(slider_);
}

QString ValueRow::valueText() const { return format_ ? format_(value_()) : QString(); }

} // namespace fenro
