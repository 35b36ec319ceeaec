/*
 * Shows a symbol that pulses in size and opacity. Both the layer view and the still picture draw
 * through paintSymbol(), so the glyph has the same place and weight in each; just the pulse is
 * added by the layer view.
 */
#include "wendrix/views/motion/PulseGlyph.h"

#include "wendrix/motion/Motion.h"
#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

PulseGlyph::PulseGlyph(std::string symbol, double size, DynamicColor color, QWidget* parent)
    : LoopPiece(parent), symbol_(std::move(symbol)), size_(std::max(size, 0.0)), color_(color) {
    // The widget is larger than the glyph to leave room for the pulse. A size of 20 gives a side
    // of 28, while the glyph at its largest scale, 1.08, measures 21.6.
    const int side = int(std::ceil(1.4 * size_));
    setFixedSize(side, side);
    refresh();
}

const LoopAnimation& PulseGlyph::pulse() {
    static const LoopAnimation loop = [] {
        LoopAnimation l;
        l.tracks = {{"transform.scale", 0.94, 1.08}, {"opacity", 0.75, 1}};
        l.duration = 1.1;
        l.autoreverses = true;
        l.timingFunction = Motion::mediaTimingFunction(MotionSpec::Curve::easeInOut());
        return l;
    }();
    return loop;
}

void PulseGlyph::paintSymbol(QPainter& painter, const QRectF& box, const QColor& color) const {
    // Centred at its own size rather than filling the box: in a box of 28, a glyph of 20 starts at
    // 4.
    const QRectF glyph(box.center().x() - size_ / 2, box.center().y() - size_ / 2, size_, size_);
    // The heaviest weight the painter draws stands for the design's heavy symbol.
    SymbolPainter::paint(painter, symbol_, glyph, color, FontWeight::bold);
}

LoopLayerView* PulseGlyph::makeLayerView(bool reduceMotion) { return new LoopLayerView(LoopLayer{}, pulse(), reduceMotion); }

void PulseGlyph::updateLayerView(LoopLayerView& view, bool reduceMotion) {
    view.setReduceMotion(reduceMotion);
    view.setDraw([this](LoopLayerView& v) {
        const QColor color = qColor(color_, &v);
        // The colour is fixed here for the current look, so a new look needs this callback to run
        // again, which the layer view sees to. The symbol and size are read through the piece at
        // each paint.
        v.loopLayer().contents = [this, color](QPainter& p, const QRectF& frame) { paintSymbol(p, frame, color); };
    });
}

void PulseGlyph::paintStill(QPainter& painter, const QRectF& box) { paintSymbol(painter, box, qColor(color_, this)); }

} // namespace wendrix
