/*
 * Draws a rounded card around a content widget in three layers: the background painted by the
 * card, the content masked to the same radius, and a border widget on top. The layout sizes the
 * content, while the border stays outside the layout and follows the card in resizeEvent.
 */
#include "wendrix/views/panels/MenuBarCard.h"

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"

#include <QPainter>
#include <QVBoxLayout>

namespace wendrix {

// The stroke drawn over the content, letting the mouse through.
class MenuBarCard::Border : public QWidget {
public:
    explicit Border(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Painting::strokeInside(p, QRectF(rect()), radius, qColor(Surface::cardStroke(), this), 1);
    }
};

MenuBarCard::MenuBarCard(QWidget* content) : content_(content) {
    setObjectName(QStringLiteral("menuBarCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the content to the layout makes it a child of the card, which then deletes it along
    // with itself.
    layout->addWidget(content);
    border_ = new Border(this);
    border_->raise();
}


void MenuBarCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(Painting::roundedRect(QRectF(rect()), radius), qColor(Surface::windowTop(), this));
}

void MenuBarCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    border_->setGeometry(rect());
    border_->raise();
    // The content keeps to the rounded shape.
    if (content_) {
        const QPainterPath shape = Painting::roundedRect(QRectF(content_->rect()), radius);
        // The layout handles the resize before this method runs, so the content's rect is already
        // the new one.
        content_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
}

} // namespace wendrix
