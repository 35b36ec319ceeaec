/*
 * Draws one app as a capsule holding its icon, its name, optional extra controls and a remove
 * button in a single row. The constructor builds the children and wires the button to the given
 * callback; a click only reports, and the chip does not take itself away. paintEvent fills and
 * borders the capsule, over which the children draw themselves.
 */
#include "fenro/app/controls/AppChip.h"

#include "fenro/words/Words.h"
#include "fenro/app/controls/RemoveButton.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QPainter>

namespace fenro {

using platform::qt::qstr;
using platform::qt::stdstr;

AppChip::AppChip(const std::string& appId, const QString& name, const AppIcon::Find& find, QWidget* controls,
                 std::function<void()> remove, QWidget* parent)
    : QWidget(parent), icon_(new AppIcon(appId, find, this)),
      name_(new wendrix::InkText(name, wendrix::qFont(wendrix::Font::control), wendrix::Ink::primary(), 1, this)),
      remove_(new RemoveButton(9, this)) {
    setObjectName(QStringLiteral("appChip"));
    name_->setObjectName(QStringLiteral("appChip.name"));
    remove_->setObjectName(QStringLiteral("appChip.remove"));
    remove_->setAccessibleName(qstr(Words::settingsRemove(stdstr(name))));
    icon_->setFixedSize(AppIcon::side, AppIcon::side);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(leading, vertical, trailing, vertical);
    row->setSpacing(spacing);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addWidget(name_, 0, Qt::AlignVCenter);
    // May be null for a chip without extra controls. Adding the widget to the layout makes it a
    // child of the chip, which then owns it.
    if (controls) row->addWidget(controls, 0, Qt::AlignVCenter);
    row->addWidget(remove_, 0, Qt::AlignVCenter);
    QObject::connect(remove_, &QAbstractButton::clicked, this, [remove = std::move(remove)] {
        if (remove) remove();
    });
    // Qt paints no background of its own, so the corners outside the capsule stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
}

void AppChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = wendrix::Painting::capsule(QRectF(rect()));
    p.fillPath(shape, wendrix::qColor(wendrix::Surface::fill(), this));
    // The 1-point border lies inside the edge.
    const QPainterPath edge = wendrix::Painting::capsule(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // The pen is centred on its path: on a chip 100 wide the path runs from 0.5 to 99.5, and the
    // stroke covers 0 to 1 and 99 to 100.
    p.strokePath(edge, QPen(wendrix::qColor(wendrix::Surface::stroke(), this), 1));
}

} // namespace fenro
