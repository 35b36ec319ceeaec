/*
 * Shows a content widget as a rounded card with a shadow, in a frameless dialog that is modal to
 * the window it is centred over. Return and Escape run the caller's callbacks and do not close the
 * sheet themselves. It ends either through dismiss, which is silent, or through done, which
 * reports to keys_.closed. Both delete it later, so it must be created with new.
 */
#include "fenro/app/controls/EditorSheet.h"

#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/paint/ShadowEffect.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/windows/WindowShape.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace fenro {

EditorSheet::EditorSheet(QWidget* over, QWidget* content, const wendrix::Accent& accent, Keys keys)
    : QDialog(over ? over->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint), content_(content), keys_(std::move(keys)) {
    setObjectName(QStringLiteral("editorSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    wendrix::ViewEnvironment::setAccent(this, accent);
    auto* column = new QVBoxLayout(this);
    // Room for the panel's shadow.
    column->setContentsMargins(24, 16, 24, 32);
    column->setSizeConstraint(QLayout::SetFixedSize);
    content_->setParent(this);
    if (auto* backdrop = dynamic_cast<wendrix::Backdrop*>(content_)) backdrop->setCornerRadius(radius);
    auto* shadow = new wendrix::ShadowEffect(content_, 18, QPointF(0, 8));
    shadow->setShadowColor(wendrix::Color{0, 0, 0, 0.35});
    column->addWidget(content_);
    // Without a compositor the shadow's room would show black: the sheet is cut to its card.
    wendrix::WindowShape::follow(*this, [this](QSize) {
        return wendrix::Painting::roundedRect(QRectF(content_->geometry()), radius);
    });
    adjustSize();
    // Needs the size that adjustSize has just set. The margins are 16 above and 32 below, so the
    // card itself sits 8 higher than the window's centre.
    if (QWidget* window = parentWidget()) move(window->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void EditorSheet::dismiss() {
    dismissed_ = true;
    hide();
    deleteLater();
}

void EditorSheet::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (keys_.onReturn) keys_.onReturn();
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        if (keys_.onEscape) keys_.onEscape();
        event->accept();
        return;
    }
    // Goes past QDialog's handler on purpose, which would press a default button on Enter and
    // reject on Escape.
    QWidget::keyPressEvent(event);
}

void EditorSheet::done(int result) {
    QDialog::done(result);
    if (dismissed_) return;
    // Set before the callback, so that a callback leading back into done is not called a second
    // time.
    dismissed_ = true;
    if (keys_.closed) keys_.closed();
    deleteLater();
}

} // namespace fenro
