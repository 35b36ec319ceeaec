// One frame of an animation whose content does not change, drawn offscreen as the toolkit draws it
// on screen: the snap outline around a 656x836 window (its panel 700x880) at the fade's opacity of
// that frame, and a 320x64 card lifted with a shadow at the scale of that frame. Each frame's
// opacity or scale differs from the last, as in a running fade or lift. The views are shown (on the
// offscreen platform), as on screen. Goal: a frame's drawing
// at most a tenth of the content's first drawing, since only the opacity or transform changes.

#include "fenro/app/overlays/DragSlab.h"
#include "wendrix/views/motion/MotionEffect.h"
#include "wendrix/views/panels/MotionPanel.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/ViewHarness.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// A card as the kit's panels draw one: a rounded fill, an edge and a line of text.
class Card : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.fillPath(wendrix::Painting::roundedRect(box, 12), QColor(250, 250, 252));
        wendrix::Painting::strokeInside(p, box, 12, QColor(0, 0, 0, 30), 1);
        p.drawText(rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter, QStringLiteral("Left Half moved Terminal"));
    }
};

// Renders `widget` into `image` once per iteration after `step` set that frame's value.
template <typename Step>
void frames(benchmark::State& state, QWidget& widget, Step step) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        step(frame++ % 60);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        widget.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_OutlineFadeFrame(benchmark::State& state) {
    wendrix::ViewHarness::shared().reset();
    wendrix::MotionPanel panel;
    panel.resize(700, 880);
    panel.setContent(new fenro::DragSlab(fenro::DragLook::outline(), 22));
    panel.show();
    QCoreApplication::processEvents();
    frames(state, panel, [&](int frame) { panel.setOpacity(1 - frame / 61.0); });
}
BENCHMARK(BM_OutlineFadeFrame)->Unit(benchmark::kMillisecond);

// The same frame where the slab draws the fade itself, blending a picture of itself (the snap
// outline's fade where a compositing manager runs and the window's own opacity is not at hand).
void BM_OutlineFadeFrameDrawnBySlab(benchmark::State& state) {
    wendrix::ViewHarness::shared().reset();
    wendrix::MotionPanel panel;
    panel.resize(700, 880);
    auto* slab = new fenro::DragSlab(fenro::DragLook::outline(), 22);
    panel.setContent(slab);
    panel.setOpacityDrawer([slab](double opacity) { slab->setOpacity(opacity); });
    panel.show();
    QCoreApplication::processEvents();
    frames(state, panel, [&](int frame) { panel.setOpacity(1 - frame / 61.0); });
}
BENCHMARK(BM_OutlineFadeFrameDrawnBySlab)->Unit(benchmark::kMillisecond);

// A whole flash of the outline on screen as the program shows one: the panel shown unseen, at full
// strength once placed, then each of 15 frames of its fade drawn, then hidden; through the panel's
// effect (arg 0) or drawn by the slab (arg 1).
void BM_OutlineFlash(benchmark::State& state) {
    wendrix::ViewHarness::shared().reset();
    wendrix::MotionPanel panel;
    panel.resize(684, 1068);
    auto* slab = new fenro::DragSlab(fenro::DragLook::outline(), 22);
    panel.setContent(slab);
    if (state.range(0) == 1) panel.setOpacityDrawer([slab](double opacity) { slab->setOpacity(opacity); });
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    const auto draw = [&] {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        panel.render(&painter);
    };
    for (auto _ : state) {
        panel.setOpacity(0);
        panel.show();
        draw();
        panel.setOpacity(1);
        draw();
        for (int frame = 1; frame <= 15; ++frame) {
            panel.setOpacity(1 - frame / 16.0);
            draw();
        }
        panel.hide();
        panel.setOpacity(1);
    }
}
BENCHMARK(BM_OutlineFlash)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LiftedCardFrame(benchmark::State& state) {
    wendrix::ViewHarness::shared().reset();
    QWidget host;
    host.resize(400, 140);
    auto* card = new Card;
    card->setParent(&host);
    card->setGeometry(40, 30, 320, 64);
    auto* effect = new wendrix::MotionEffect(card);
    card->setGraphicsEffect(effect);
    effect->setShadow(QColor(0, 0, 0, 60), 12, QPointF(0, 6));
    host.show();
    QCoreApplication::processEvents();
    frames(state, host, [&](int frame) { effect->setScale(1 + frame / 1200.0); });
}
BENCHMARK(BM_LiftedCardFrame)->Unit(benchmark::kMicrosecond);

} // namespace
