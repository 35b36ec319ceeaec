// One animator frame of twenty running loops (pulse dots, flowing dashes, turning rings and
// streams), painted offscreen at twice the pixel density. Goal: under 2 ms a frame.

#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/motion/FlowDashes.h"
#include "wendrix/views/motion/FlowStream.h"
#include "wendrix/views/motion/LoopLayerView.h"
#include "wendrix/views/motion/PulseDot.h"
#include "wendrix/views/motion/TurningRing.h"
#include "wendrix/views/ViewHarness.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// An S-shaped path from the bottom left corner to the top right: the control points sit at one and
// two thirds of the width, the first on the top edge and the second on the bottom.
QPainterPath wave(const QRectF& r) {
    QPainterPath p;
    p.moveTo(r.left(), r.bottom());
    p.cubicTo(r.left() + r.width() / 3, r.top(), r.left() + 2 * r.width() / 3, r.bottom(), r.right(), r.top());
    return p;
}

void BM_TwentyLoopsOneFrame(benchmark::State& state) {
    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();
    harness.reset();
    QWidget host;
    host.resize(500, 200);
    for (int i = 0; i < 20; ++i) {
        // Five columns and four rows: i = 19 falls in column 4, row 3, so its cell starts at (402,
        // 148) and ends at (490, 188), inside the 500 by 200 host.
        const QRect cell(10 + (i % 5) * 98, 10 + (i / 5) * 46, 88, 40);
        QWidget* piece = nullptr;
        // Five pieces of each kind; each is a child of the host, which deletes it.
        switch (i % 4) {
        case 0:
            piece = new wendrix::PulseDot(16, &host);
            piece->move(cell.topLeft());
            break;
        case 1:
            piece = new wendrix::FlowDashes({0, 0.5}, {1, 0.5}, wendrix::Ink::secondary(), 1, 2, &host);
            piece->setGeometry(cell);
            break;
        case 2:
            piece = new wendrix::TurningRing(wendrix::Ink::primary(), 3, 1e9, &host);
            piece->setGeometry(QRect(cell.topLeft(), QSize(36, 36)));
            break;
        default:
            piece = new wendrix::FlowStream(wendrix::Ink::primary(), true, wave, 18, 6, 3, &host);
            piece->setGeometry(cell);
            break;
        }
    }
    host.show();
    // Work queued while showing runs before the loops are counted, and outside the timed part.
    harness.queue.runPending();
    int looping = 0;
    for (const auto* view : host.findChildren<wendrix::LoopLayerView*>()) looping += view->isLooping() ? 1 : 0;
    // Fewer running loops would make the frame look cheaper than it is, so the benchmark gives up
    // instead.
    if (looping != 20) {
        state.SkipWithError("not every loop runs");
        return;
    }
    // 1000 by 400 pixels; with the ratio of 2 the painter still works in the host's 500 by 200
    // coordinates.
    QImage image(host.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        // The clock step is timed along with the painting.
        harness.advance(1.0 / 60);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        host.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TwentyLoopsOneFrame)->Unit(benchmark::kMillisecond);

} // namespace
