// One shadow drawn, as the views draw them on every paint: a switch's knob, a toast's card and a
// large disc. Cold: a shadow not drawn before (its colour changes every time), so its shape is
// filled and blurred; warm: the same shadow again, as a view repainting unchanged draws it. Goal:
// a warm shadow at most a tenth of a cold one.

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

} // namespace
