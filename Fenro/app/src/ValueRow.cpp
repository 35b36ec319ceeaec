/*
 * Shows a title and the current value above a slider, all fed by one integer binding. The slider
 * works in doubles: reading widens the integer, writing goes through stored() and then has the
 * value label measured and painted again. Label and slider both take their text from valueText(),
 * so they show what the binding holds, not the raw position.
 */
#include "fenro/app/ValueRow.h"

#include "fenro/app/RowTitle.h"
#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/GlassSlider.h"
#include "wendrix/views/Painting.h"
#include "wendrix/views/QtTokens.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace fenro {

namespace {

// The value's text in the chip font with digits of equal width.
class ValueText : public QWidget {
public:
    // The function is called at each measuring and painting; no text is kept, so the owner must
    // announce a change.
    ValueText(std::function<QString()> text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
        setObjectName(QStringLiteral("valueRow.value"));
        setFont(wendrix::qFont(wendrix::Font::chip));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        return QSize(int(std::ceil(wendrix::Painting::monospacedDigitsWidth(text_(), font()))), int(std::ceil(metrics.height())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(font());
        p.setPen(wendrix::qColor(wendrix::Ink::primary(), this));
        const QString text = text_();
        // Measured as in sizeHint and set against the right edge. The y is the baseline, hence the
        // ascent.
        const double w = wendrix::Painting::monospacedDigitsWidth(text, font());
        wendrix::Painting::drawMonospacedDigits(p, QPointF(width() - w, QFontMetricsF(font()).ascent()), text);
    }

private:
    std::function<QString()> text_;
};

} // namespace

std::int64_t ValueRow::stored(double position) {
    // NaN and the infinities become 0, as casting them to an integer is undefined.
    if (!std::isfinite(position)) return 0;
    // Just inside the 64-bit limit of about 9.223e18, so the cast cannot overflow: 1e19 is stored
    // as 9.2e18.
    constexpr double top = 9.2e18;
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(std::trunc(std::max(-top, std::min(position, top))));
}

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
    // The constructor's parameter hides the method of the same name, hence this->.
    valueLabel_ = new ValueText([this] { return this->valueText(); }, this);
    head->addWidget(valueLabel_, 0, Qt::AlignTop);
    column->addLayout(head);

    const QString name = title ? *title : detail.value_or(QString());
    wendrix::Binding<double> position{[this] { return double(value_()); },
                                      [this](const double& v) {
                                          value_.set(stored(v));
                                          // The new text may be wider, as from 9 to 10; a repaint
                                          // alone would keep the old width.
                                          valueLabel_->updateGeometry();
                                          valueLabel_->update();
                                      }};
    slider_ = new wendrix::GlassSlider(name, std::move(position), double(range.lower), double(range.upper), double(step),
                                       [this](double) { return this->valueText(); }, false, this);
    slider_->setObjectName(QStringLiteral("valueRow.slider"));
    column->addWidget(slider_);
}

// Without a format the text is empty, while the slider still works.
QString ValueRow::valueText() const { return format_ ? format_(value_()) : QString(); }

} // namespace fenro
