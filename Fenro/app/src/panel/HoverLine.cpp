/*
 * Shows one line: a title with an optional detail and key caps at the right, or else a hint alone.
 * Each new state deletes the child widgets and builds those it needs, then places them by hand, as
 * no Qt layout is used. A resize only repeats the placing. When space is short the detail gives
 * way first, then the title, while the caps keep their full width.
 */
#include "fenro/app/panel/HoverLine.h"

#include "fenro/words/Words.h"
#include "fenro/app/controls/KeyCaps.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace fenro {

using platform::qt::qstr;

namespace {

double natural(const wendrix::InkText* text) {
    // The extra unit makes up for the rounding down in place: 50.4 becomes 51.4, then 51, which
    // still holds the text. A missing label counts as 0.
    return text ? QFontMetricsF(text->font()).horizontalAdvance(text->text()) + 1 : 0;
}

} // namespace

HoverLine::Widths HoverLine::widths(double available, double title, double detail, double caps) {
    double room = available - minSpacer;
    if (caps > 0) room -= caps + spacing;
    Widths out;
    // The title is served first and the detail gets what is left. With a room of 200, a spacing of
    // 8 and a title of 150, the detail gets at most 42. The inner max keeps the upper bound from
    // falling below 0 on a very narrow line.
    out.title = std::clamp(title, 0.0, std::max(0.0, room));
    if (detail > 0) {
        const double left = room - out.title - spacing;
        out.detail = std::clamp(detail, 0.0, std::max(0.0, left));
    }
    return out;
}

HoverLine::HoverLine(State state, platform::KeyLabels& layout, QWidget* parent)
    : QWidget(parent), state_(std::move(state)), layout_(layout) {
    setObjectName(QStringLiteral("hoverLine"));
    setFixedHeight(lineHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rebuild();
}

void HoverLine::setState(State state) {
    state_ = std::move(state);
    rebuild();
}

void HoverLine::rebuild() {
    // Each pointer must be null or a live child here, even on the constructor's call; deleting
    // null does nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{title_, detail_, hint_, caps_}) delete w;
    title_ = detail_ = hint_ = nullptr;
    caps_ = nullptr;
    auto make = [this](const QString& text, const wendrix::FontToken& font, const wendrix::DynamicColor& ink, const char* name) {
        auto* t = new wendrix::InkText(text, wendrix::qFont(font), ink, 1, this);
        t->setObjectName(QString::fromLatin1(name));
        t->show();
        return t;
    };
    // A command wins over yours, and either wins over the hint. With none of them the line stays
    // empty.
    if (state_.command || state_.yours) {
        const QString title = state_.command ? qstr(Words::cmd2(*state_.command))
                                             : qstr(state_.yours->name);
        title_ = make(title, wendrix::Font::rowTitle, wendrix::Ink::primary(), "hoverLine.title");
        if (state_.command) {
            if (const auto detail = Words::cmdDetail(*state_.command))
                detail_ = make(qstr(*detail), wendrix::Font::detail, wendrix::Ink::tertiary(), "hoverLine.detail");
        }
        if (state_.shortcut) {
            caps_ = new KeyCaps(*state_.shortcut, 11.5, layout_, this);
            caps_->show();
        }
    } else if (state_.hint) {
        hint_ = make(*state_.hint, wendrix::Font::detail, wendrix::Ink::tertiary(), "hoverLine.hint");
    }
    // A new state brings new widths without a resize event, so the placing has to be done here
    // too.
    place();
}

void HoverLine::resizeEvent(QResizeEvent*) { place(); }

void HoverLine::place() {
    const double h = height();
    auto centred = [h](QWidget* w, double x, double width) {
        // A child taller than the line is cut to its height, which keeps the offset from going
        // negative.
        const double wh = std::min<double>(w->sizeHint().height(), h);
        w->setGeometry(QRectF(x, (h - wh) / 2, width, wh).toAlignedRect());
    };
    if (hint_) {
        centred(hint_, 0, std::max(0.0, width() - minSpacer));
        return;
    }
    const double capsW = caps_ ? caps_->sizeHint().width() : 0;
    const Widths w = widths(width(), natural(title_), natural(detail_), capsW);
    if (title_) centred(title_, 0, std::floor(w.title));
    if (detail_) centred(detail_, std::floor(w.title) + spacing, std::floor(w.detail));
    if (caps_) centred(caps_, width() - capsW, capsW);
}

} // namespace fenro
