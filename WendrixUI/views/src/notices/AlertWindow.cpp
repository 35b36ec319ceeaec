/*
 * Builds and runs a modal message box with one or two buttons. Both factories use one constructor,
 * where a missing cancel text makes an alert instead of a confirmation. Buttons and keys end in
 * accept() or reject(), with confirmed_ set beforehand so that whoever hears of the result reads
 * the right answer. The width is fixed and the height follows from the text.
 */
#include "wendrix/views/notices/AlertWindow.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/windows/Backdrop.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace wendrix {

AlertWindow* AlertWindow::confirmation(const QString& title, const QString& message, const std::optional<QString>& informative,
                                       const QString& confirmText, const QString& cancelText, QWidget* parent) {
    return new AlertWindow(title, message, informative, confirmText, cancelText, parent);
}

AlertWindow* AlertWindow::alert(const QString& title, const QString& message, const std::optional<QString>& informative,
                                const QString& okText, QWidget* parent) {
    return new AlertWindow(title, message, informative, okText, std::nullopt, parent);
}

AlertWindow::AlertWindow(const QString& title, const QString& message, const std::optional<QString>& informative,
                         const QString& confirmText, const std::optional<QString>& cancelText, QWidget* parent)
    : QDialog(parent) {
    setObjectName(cancelText ? QStringLiteral("confirmation") : QStringLiteral("alert"));
    setWindowTitle(title);
    // Being modal does not make show() wait: it returns at once, and the answer comes through the
    // dialog's signals.
    setModal(true);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    auto* ground = new Backdrop(this);
    ground->setObjectName(QStringLiteral("alert.ground"));
    whole->addWidget(ground);

    auto* column = new QVBoxLayout(ground);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(8);
    message_ = new InkText(message, qFont(Font::heading), Ink::primary(), 0, ground);
    message_->setObjectName(QStringLiteral("alert.message"));
    message_->setAccessibleName(message);
    column->addWidget(message_);
    // An empty text counts as none, so it leaves no blank row.
    if (informative && !informative->isEmpty()) {
        informative_ = new InkText(*informative, qFont(Font::bodyText), Ink::secondary(), 0, ground);
        informative_->setObjectName(QStringLiteral("alert.informative"));
        informative_->setAccessibleName(*informative);
        column->addWidget(informative_);
    }
    column->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The stretch comes first and pushes the buttons to the end of the row, cancel before confirm.
    buttons->addStretch(1);
    if (cancelText) {
        cancel_ = new PillButton(*cancelText, false, false, ground);
        cancel_->setObjectName(QStringLiteral("cancel"));
        buttons->addWidget(cancel_);
        connect(cancel_, &QAbstractButton::clicked, this, [this] {
            // Set before reject(), which tells listeners of the result before it returns.
            confirmed_ = false;
            reject();
        });
    }
    confirm_ = new PillButton(confirmText, true, false, ground);
    confirm_->setObjectName(cancelText ? QStringLiteral("confirm") : QStringLiteral("ok"));
    buttons->addWidget(confirm_);
    connect(confirm_, &QAbstractButton::clicked, this, [this] {
        confirmed_ = true;
        accept();
    });
    column->addLayout(buttons);
    // Comes last, as the height can be measured only once the whole content is in the layout.
    fitHeight();
}

void AlertWindow::fitHeight() {
    // Wrapped text needs more height in a narrow window, so the layout is asked for its height at
    // this very width where it can tell.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(windowWidth) : sizeHint().height();
    // The layout's minimum height is a lower bound, so the content is not squeezed.
    setFixedSize(windowWidth, std::max(height, layout()->totalMinimumSize().height()));
}

void AlertWindow::showEvent(QShowEvent* event) {
    // A window shown a second time must not carry over the earlier answer.
    confirmed_ = false;
    // Measured again, since the content's size may have changed since construction.
    fitHeight();
    QDialog::showEvent(event);
    // Given after the base class has handled the event, so that this choice of focus is the one
    // that stays.
    confirm_->setFocus(Qt::OtherFocusReason);
}

void AlertWindow::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad arrives with the keypad modifier, which is therefore ignored. With
    // Shift, Ctrl or the like the key goes on to the base class.
    const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (bare && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        // Clicking the button takes the same path as the mouse, so confirmed_ is set there.
        confirm_->click();
        return;
    }
    // Escape answers no in an alert as well, though it has no cancel button.
    if (bare && event->key() == Qt::Key_Escape) {
        event->accept();
        confirmed_ = false;
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace wendrix
