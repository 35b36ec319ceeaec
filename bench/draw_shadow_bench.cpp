// One shadow drawn, as the views draw them on every paint: a switch's knob, a toast's card and a
// large disc. Cold: a shadow not drawn before (its colour changes every time), so its shape is
// filled and blurred; warm: the same shadow again, as a view repainting unchanged draws it. Goal:
// a warm shadow at most a tenth of a cold one.
//
// And a drop preview's glow at every frame of its glide to a zone: the slab's ring a little larger
// each frame, its shadow blurred whole each time or drawn out from the blur a view keeps. Goal: a
// frame's glow within a frame's time at 60 Hz (16.7 ms) with room to spare, a tenth of it.

#include "wendrix/views/paint/Painting.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QPainterPath shape(const benchmark::State& state) {
    const double w = double(state.range(0)), h = double(state.range(1));
    return wendrix::Painting::roundedRect(QRectF(20, 20, w, h), std::min(w, h) / 4);
}

void drawShadows(benchmark::State& state, bool warm) {
    const QPainterPath path = shape(state);
    const double radius = double(state.range(2));
    QImage image(int(state.range(0)) + 80, int(state.range(1)) + 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QRgb next = 0;
    for (auto _ : state) {
        // A cold draw's colour is new each time: the 24 bits of colour run through more shadows
        // than any cache of recent ones holds.
        const QColor color = warm ? QColor(0, 0, 0, 64) : QColor::fromRgb(qRgba(qRed(next), qGreen(next), qBlue(next), 64));
        next = (next + 0x010305) & 0xffffff;
        QPainter painter(&image);
        wendrix::Painting::drawShadow(painter, path, color, radius, QPointF(0, 4));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_DrawShadowCold(benchmark::State& state) { drawShadows(state, false); }
void BM_DrawShadowWarm(benchmark::State& state) { drawShadows(state, true); }

// width, height, blur radius
void shapes(benchmark::internal::Benchmark* b) {
    b->Args({20, 20, 2})->Args({320, 64, 12})->Args({220, 220, 18})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_DrawShadowCold)->Apply(shapes);
BENCHMARK(BM_DrawShadowWarm)->Apply(shapes);

// The ring between two rounded rectangles that edges a drop preview's slab.
QPainterPath slabRing(const QRectF& box) {
    QPainterPath out = wendrix::Painting::roundedRect(box, 14);
    out.addPath(wendrix::Painting::roundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 12.5));
    return out;
}

// One frame after another of a slab growing from 400 × 300 towards half a 1920 × 1080 screen,
// its glow's two shadows (blurs of 8 and 18) drawn at each.
void glide(benchmark::State& state, bool stretched) {
    QImage image(1000, 1120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    wendrix::Painting::KeptShadow nearGlow, farGlow;
    int frame = 0;
    for (auto _ : state) {
        const QRectF box(20, 20, 400 + 7 * (frame % 80), 300 + 9 * (frame % 80));
        ++frame;
        QPainter painter(&image);
        if (stretched) {
            nearGlow.draw(painter, box, 14, slabRing, QColor(40, 120, 255, 128), 8, QPointF());
            farGlow.draw(painter, box, 14, slabRing, QColor(40, 80, 255, 64), 18, QPointF());
        } else {
            nearGlow.draw(painter, slabRing(box), QColor(40, 120, 255, 128), 8, QPointF());
            farGlow.draw(painter, slabRing(box), QColor(40, 80, 255, 64), 18, QPointF());
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
void BM_GlideGlowBlurredWhole(benchmark::State& state) { glide(state, false); }
void BM_GlideGlowDrawnOut(benchmark::State& state) { glide(state, true); }
BENCHMARK(BM_GlideGlowBlurredWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlideGlowDrawnOut)->Unit(benchmark::kMillisecond);

} // namespace
