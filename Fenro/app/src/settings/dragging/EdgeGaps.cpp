/*
 * Edits four edge distances in fields placed around a small picture of a screen, which shows them
 * as a dashed inner rectangle. Fields and picture share the same four bindings: a field commits a
 * value, its onCommit asks the picture to repaint, and the picture reads the bindings anew. The
 * picture is a symbolic sketch, since margin compresses the distances and caps them.
 */
#include "fenro/app/settings/dragging/EdgeGaps.h"

#include "fenro/words/Words.h"
#include "fenro/app/controls/PointsField.h"
#include "platform/qt/QtText.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include "wendrix/views/paint/KitAccessible.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

namespace {

// The picture of the gaps: a screen with its dashed inner window.
class GapPicture : public QWidget {
public:
    // Keeps the bindings, not their values, so update() is enough to show a change.
    GapPicture(EdgeGaps::Value top, EdgeGaps::Value left, EdgeGaps::Value bottom, EdgeGaps::Value right, QWidget* parent)
        : QWidget(parent), top_(std::move(top)), left_(std::move(left)), bottom_(std::move(bottom)), right_(std::move(right)) {
        setObjectName(QStringLiteral("edgeGaps.picture"));
        setFixedSize(int(EdgeGaps::pictureWidth), int(EdgeGaps::pictureHeight));
        // The fields already give the same values, so assistive technologies skip the picture.
        wendrix::KitAccessible::hide(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const QRectF frame(0, 0, EdgeGaps::pictureWidth, EdgeGaps::pictureHeight);
        p.fillPath(wendrix::Painting::roundedRect(frame, 7), wendrix::qColor(wendrix::Surface::fill(), look));
        wendrix::Painting::strokeInside(p, frame, 7, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
        const QRectF inner = EdgeGaps::innerRect(top_(), left_(), bottom_(), right_());
        // Margins that meet or cross leave no inner window to draw; the screen alone remains.
        if (inner.width() <= 0 || inner.height() <= 0) return;
        const QColor top = wendrix::qColor(wendrix::ViewEnvironment::accent(this).top, look);
        QColor fill = top;
        fill.setAlphaF(top.alphaF() * 0.18f);
        QColor line = top;
        line.setAlphaF(top.alphaF() * 0.7f);
        p.fillPath(wendrix::Painting::roundedRect(inner, 4), fill);
        QPen pen = wendrix::Painting::insideEdgePen(line, 1);
        // Dash lengths count in pen widths, so with a pen of 1 this is 3 drawn and 2 skipped.
        pen.setDashPattern({3, 2});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The stroke is centred on its path. Moving the path in by half the pen width keeps the
        // line within the fill, and the radius shrinks by the same half, from 4 to 3.5.
        p.drawPath(wendrix::Painting::roundedRect(inner.adjusted(0.5, 0.5, -0.5, -0.5), 3.5));
    }

private:
    EdgeGaps::Value top_, left_, bottom_, right_;
};

} // namespace

// Maps 0 to 60 points onto 4 to 18 in the picture: 0 gives 4, 30 gives 11, and 60 or more gives
// 18. The base of 4 keeps the inner window visibly apart from the frame at a distance of zero.
double EdgeGaps::margin(std::int64_t points) {
    return double(std::min<std::int64_t>(points, 60)) / 60.0 * 14.0 + 4.0;
}

// The right and bottom margins are negated because adjusted adds to the coordinates. Left 30, top
// 0, right 60 and bottom 60 move the edges by 11, 4, -18 and -18.
QRectF EdgeGaps::innerRect(std::int64_t top, std::int64_t left, std::int64_t bottom, std::int64_t right) {
    return QRectF(0, 0, pictureWidth, pictureHeight).adjusted(margin(left), margin(top), -margin(right), -margin(bottom));
}

EdgeGaps::EdgeGaps(Value top, Value left, Value bottom, Value right, ClosedRange range, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("edgeGaps"));
    using platform::qt::qstr;
    top_ = new PointsField(qstr(Words::layoutsEdgeTop()), top, range, this);
    left_ = new PointsField(qstr(Words::layoutsEdgeLeft()), left, range, this);
    bottom_ = new PointsField(qstr(Words::layoutsEdgeBottom()), bottom, range, this);
    right_ = new PointsField(qstr(Words::layoutsEdgeRight()), right, range, this);
    top_->setObjectName(QStringLiteral("edgeGaps.top"));
    left_->setObjectName(QStringLiteral("edgeGaps.left"));
    bottom_->setObjectName(QStringLiteral("edgeGaps.bottom"));
    right_->setObjectName(QStringLiteral("edgeGaps.right"));
    picture_ = new GapPicture(top, left, bottom, right, this);
    for (PointsField* field : {top_, left_, bottom_, right_}) field->onCommit = [this] { picture_->update(); };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(top_, 0, Qt::AlignHCenter);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    middle->addWidget(left_, 0, Qt::AlignVCenter);
    middle->addWidget(picture_, 0, Qt::AlignVCenter);
    middle->addWidget(right_, 0, Qt::AlignVCenter);
    column->addLayout(middle);
    // The alignment can be set only once the row is in the column, as Qt looks the layout up among
    // its items.
    column->setAlignment(middle, Qt::AlignHCenter);
    column->addWidget(bottom_, 0, Qt::AlignHCenter);
}

EdgeGaps::~EdgeGaps() {
    // The fields commit as they go; the picture goes with this view.
    for (PointsField* field : {top_, left_, bottom_, right_}) field->onCommit = nullptr;
}

// For changes made elsewhere, which do not pass through onCommit.
void EdgeGaps::refresh() {
    for (PointsField* field : {top_, left_, bottom_, right_}) field->refresh();
    picture_->update();
}

} // namespace fenro
