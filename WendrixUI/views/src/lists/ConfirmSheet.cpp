/*
 * Puts a confirmation's title and sentence above a cancel and a confirm button, and reports the
 * answer through closures. Clicks and keys lead into the same two paths: dismiss() calls the
 * closure the owner passed in, and confirmNow() dismisses and then runs the action. The code here
 * neither hides nor deletes the sheet, so taking it off the screen is up to the dismiss closure.
 */
#include "wendrix/views/lists/ConfirmSheet.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/DangerButton.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace wendrix {

using platform::qt::qstr;

ConfirmSheet::ConfirmSheet(CountedConfirm confirm, std::function<void()> dismiss, QWidget* parent)
    : Backdrop(parent), confirm_(std::move(confirm)), dismiss_(std::move(dismiss)),
      cancel_(new PillButton(qstr(Copy::Doing::cancel()), false, false, this)),
      confirmButton_(new DangerButton(confirm_.button, this)) {
    setObjectName(QStringLiteral("confirmSheet"));
    setAccessibleName(confirm_.title);
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(sheetWidth);
    cancel_->setObjectName(QStringLiteral("confirmSheet.cancel"));
    confirmButton_->setObjectName(QStringLiteral("confirmSheet.confirm"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    auto* heading = new InkText(confirm_.title, qFont(Font::heading), Ink::primary(), 1, this);
    heading->setObjectName(QStringLiteral("confirmSheet.title"));
    auto* sentence = new InkText(confirm_.line, qFont(Font::bodyText), Ink::secondary(), 0, this);
    sentence->setObjectName(QStringLiteral("confirmSheet.line"));
    column->addWidget(heading);
    column->addWidget(sentence);
    column->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The stretch takes up the spare width, which pushes both buttons to the trailing edge.
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(confirmButton_);
    column->addLayout(buttons);
    // Keeps the sheet from being made smaller than the minimum its layout works out.
    column->setSizeConstraint(QLayout::SetMinimumSize);

    connect(cancel_, &QAbstractButton::clicked, this, [this] { this->dismiss(); });
    connect(confirmButton_, &QAbstractButton::clicked, this, [this] { confirmNow(); });
}

void ConfirmSheet::dismiss() {
    if (dismiss_) dismiss_();
}

void ConfirmSheet::confirmNow() {
    // The sheet may be gone once dismissed: keep the action.
    const std::function<void()> run = confirm_.run;
    // No member may be used after this call, since the owner's closure may have destroyed the
    // sheet.
    dismiss();
    if (run) run();
}

void ConfirmSheet::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter arrives with KeypadModifier set, so that flag is masked out. With any
    // other modifier, such as Shift+Return, the key goes on to the base class.
    const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (bare && event->key() == Qt::Key_Escape) {
        event->accept();
        dismiss();
        return;
    }
    if (bare && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        // Return is accepted even when it does not confirm, so it stops here instead of travelling
        // on to a parent.
        if (confirm_.returnConfirms) confirmNow();
        return;
    }
    Backdrop::keyPressEvent(event);
}

void ConfirmSheet::paintEvent(QPaintEvent* event) {
    Backdrop::paintEvent(event);
    // Without rounded corners there is no border; what the base painted stands alone.
    if (cornerRadius() <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Painting::strokeInside(painter, QRectF(rect()), cornerRadius(), qColor(Surface::cardStroke(), this), 1);
}

} // namespace wendrix
