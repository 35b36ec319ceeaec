/*
 * Shows a line of text with a dot before it that tells whether something is on. The SystemLine
 * holds the state and its Dot child reads it through isOn() at each paint, so the two cannot
 * disagree. shown() works out the text and the dot's state from the settings, and set() puts such
 * a pair into an existing line.
 */
#include "fenro/app/settings/dragging/SystemLine.h"

#include "fenro/words/Words.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace fenro {

using platform::qt::qstr;

namespace {

// The dot, its bottom 1 point below the first line's baseline.
class Dot : public QWidget {
public:
    // The height is rounded up so that the circle is not cut off: an ascent of 11.2 needs 12.2 and
    // gives 13.
    Dot(const SystemLine& line, const QFont& font, QWidget* parent) : QWidget(parent), line_(line) {
        const QFontMetricsF metrics(font);
        baseline_ = metrics.ascent();
        setFixedSize(int(SystemLine::dotSide), int(std::ceil(baseline_ + 1)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, baseline_ + 1 - SystemLine::dotSide, SystemLine::dotSide, SystemLine::dotSide));
        if (line_.isOn()) wendrix::Painting::fillGradient(p, circle, wendrix::ViewEnvironment::accent(this).gradient(), look);
        else p.fillPath(circle, wendrix::qColor(wendrix::Surface::stroke(), look));
    }

private:
    // A reference, not a copy of the state; the line is also the parent, which deletes this dot.
    const SystemLine& line_;
    double baseline_ = 0;
};

} // namespace

SystemLine::SystemLine(const QString& text, bool on, QWidget* parent) : QWidget(parent), on_(on) {
    setObjectName(QStringLiteral("systemLine"));
    const QFont font = wendrix::qFont(wendrix::Font::detail);
    text_ = new wendrix::InkText(text, font, wendrix::Ink::secondary(), 0, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new Dot(*this, font, this), 0, Qt::AlignTop);
    row->addWidget(text_, 1);
    setAccessibleName(text);
}

// The dot is off only when set is true and on is false; while set is false it is on, whatever on
// says.
SystemLine::Shown SystemLine::shown(std::string_view label, bool on, bool set) {
    return Shown{qstr(Words::dragMacOS2(label, on, set)), !set || on};
}

void SystemLine::set(const QString& text, bool on) {
    text_->setText(text);
    setAccessibleName(text);
    // The text is replaced on every call, but the line and its children are repainted here only
    // when the state flips.
    if (on_ != on) {
        on_ = on;
        update();
        for (QWidget* child : findChildren<QWidget*>()) child->update();
    }
}

QString SystemLine::text() const { return text_->text(); }

} // namespace fenro
