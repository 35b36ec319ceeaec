/*
 * Lays out one row for work in progress: a sentence above a thin bar, then up to two buttons. The
 * constructor chooses the bar once, a GlassProgress when there is a value and an EndlessBar of
 * flowing dashes when there is none. The buttons just forward their clicks to the callbacks handed
 * in.
 */
#include "wendrix/views/notices/BusyBar.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/motion/FlowDashes.h"
#include "wendrix/views/notices/GlassProgress.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace wendrix {

using platform::qt::qstr;

namespace {

constexpr int busyBarHeight = 6;

// The bar without an end: a capsule with the accent's dashes flowing along its middle.
class EndlessBar : public QWidget {
public:
    explicit EndlessBar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("busyBar.endless"));
        setFixedHeight(busyBarHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        // The dashes' round ends stay inside the capsule's ends.
        row->setContentsMargins(busyBarHeight / 2, 0, busyBarHeight / 2, 0);
        dashes_ = new FlowDashes(QPointF(0, 0.5), QPointF(1, 0.5), ViewEnvironment::accent(this).top, 0.8, 3, this);
        row->addWidget(dashes_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(Painting::capsule(QRectF(rect())), qColor(Surface::fill(), this));
        // The accent is looked up again at each paint, so a change of accent reaches the dashes
        // after the constructor gave them their first colour.
        dashes_->setColor(ViewEnvironment::accent(this).top);
    }

private:
    FlowDashes* dashes_;
};

} // namespace

BusyBar::BusyBar(const QString& sentence, std::optional<double> value, std::function<void()> stop, std::optional<Also> also,
                 std::optional<QString> label, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(sentence);
    setMinimumHeight(36);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto* block = new QVBoxLayout;
    block->setSpacing(4);
    auto* text = new InkText(sentence, qFont(Font::bodyText), Ink::primary(), 1, this);
    text->setObjectName(QStringLiteral("busyBar.sentence"));
    block->addWidget(text);
    if (value) {
        // Without a label of its own, the bar takes the sentence as its accessible name.
        bar_ = new GlassProgress(*value, label.value_or(sentence), busyBarHeight, this);
        bar_->setObjectName(QStringLiteral("busyBar.progress"));
    } else {
        bar_ = new EndlessBar(this);
    }
    block->addWidget(bar_);
    // The stretch of 1 gives the sentence and bar the spare width, while the buttons, added with
    // 0, keep their own.
    row->addLayout(block, 1);

    if (also) {
        also_ = new PillButton(also->first, false, false, this);
        also_->setObjectName(QStringLiteral("busyBar.also"));
        // The callback is copied because the parameter ends with the constructor. An empty one
        // still gets a button, whose click then does nothing.
        connect(also_, &QAbstractButton::clicked, this, [run = also->second] {
            if (run) run();
        });
        row->addWidget(also_, 0, Qt::AlignVCenter);
    }
    if (stop) {
        stop_ = new PillButton(qstr(Copy::Doing::stop()), false, false, this);
        stop_->setObjectName(QStringLiteral("busyBar.stop"));
        // An empty stop makes no button at all, so the handler can call it without a check of its
        // own.
        connect(stop_, &QAbstractButton::clicked, this, [stop = std::move(stop)] { stop(); });
        row->addWidget(stop_, 0, Qt::AlignVCenter);
    }
}

} // namespace wendrix
