#include "fenro/app/panel/MoreScroll.h"

#include "fenro/app/panel/Panel.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace fenro {

namespace {

// The foot of the second page while it scrolls: the panel's own backdrop painted over the lowest
// 28 points, clear at the top of the band and whole at the bottom, so the content fades out into
// the backdrop as a mask would fade it. It lets the mouse through.
class FadeCover : public QWidget {
public:
    explicit FadeCover(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("panel.moreFade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Panel* panel = nullptr;
        for (QWidget* w = parentWidget(); w && !panel; w = w->parentWidget()) panel = dynamic_cast<const Panel*>(w);
        if (!panel) return;
        const qreal dpr = devicePixelRatioF();
        QImage layer((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        QPainter lp(&layer);
        lp.translate(-QPointF(mapTo(panel, QPoint(0, 0))));
        wendrix::Backdrop::paint(lp, QRectF(panel->rect()), panel->cornerRadius(), panel);
        lp.resetTransform();
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient band(0, 0, 0, height());
        band.setColorAt(0, Qt::transparent);
        band.setColorAt(1, Qt::black);
        lp.fillRect(QRectF(rect()), band);
        lp.end();
        QPainter(this).drawImage(QPointF(0, 0), layer);
    }
};

} // namespace

MoreScroll::MoreScroll(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("panel.moreScroll"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    cover_ = new FadeCover(this);
    cover_->hide();
}

void MoreScroll::setFades(bool fades) {
    cover_->setVisible(fades);
    placeCover();
}

bool MoreScroll::fades() const { return cover_->isVisibleTo(this); }

void MoreScroll::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeCover();
}

void MoreScroll::placeCover() {
    const int band = int(Panel::fadeHeight);
    cover_->setGeometry(0, height() - band, width(), band);
    cover_->raise();
}

} // namespace fenro
