/*
 * Asks the user to allow or deny a request in a dialog with an icon, a message and a detail text.
 * ask() builds the dialog through make(), brings it to the front and blocks in exec(); the buttons
 * record the answer in allowed_ before they close it, and ask() returns that value. Return and
 * Enter are turned into clicks, so the keyboard takes the same path as the mouse.
 */
#include "fenro/app/services/URLQuestion.h"

#include "fenro/app/glyphs/FenroIcon.h"
#include "fenro/words/RequestWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/windows/Backdrop.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace fenro {

using platform::qt::qstr;

namespace {

constexpr int iconSize = 56;

// Fenro's own icon, drawn at its size.
class QuestionIcon : public QWidget {
public:
    explicit QuestionIcon(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("urlQuestion.icon"));
        setFixedSize(iconSize, iconSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        FenroIcon::paint(painter, QRectF(rect()));
    }
};

} // namespace

URLQuestion::URLQuestion(const QString& title, const QString& message, const QString& informative, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("urlQuestion"));
    setWindowTitle(title);
    setWindowIcon(FenroIcon::icon());
    // The window title is the caller's, so the message serves as the accessible name and the
    // question itself can be read out.
    setAccessibleName(message);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* backdrop = new wendrix::Backdrop(this);
    outer->addWidget(backdrop);

    auto* row = new QHBoxLayout(backdrop);
    row->setContentsMargins(24, 24, 24, 20);
    row->setSpacing(16);
    // Aligned to the top, the icon stays beside the message however tall the detail text grows.
    row->addWidget(new QuestionIcon(backdrop), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    message_ = new wendrix::InkText(message, wendrix::qFont(wendrix::Font::heading), wendrix::Ink::primary(), 0, backdrop);
    message_->setObjectName(QStringLiteral("urlQuestion.message"));
    detail_ = new wendrix::InkText(informative, wendrix::qFont(wendrix::Font::bodyText), wendrix::Ink::secondary(), 0, backdrop);
    detail_->setObjectName(QStringLiteral("urlQuestion.detail"));
    column->addWidget(message_);
    column->addWidget(detail_);
    column->addSpacing(12);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    deny_ = new wendrix::PillButton(qstr(Words::urlDeny()), false, false, backdrop);
    deny_->setObjectName(QStringLiteral("deny"));
    allow_ = new wendrix::PillButton(qstr(Words::urlAllow()), true, false, backdrop);
    allow_->setObjectName(QStringLiteral("allow"));
    buttons->addWidget(deny_);
    buttons->addWidget(allow_);
    column->addLayout(buttons);
    // Any spare height gathers below the buttons and does not pull the texts apart.
    column->addStretch(1);
    // The stretch factor gives the column all the width that the icon leaves.
    row->addLayout(column, 1);

    connect(allow_, &QAbstractButton::clicked, this, [this] {
        // The answer is set before accept(), since accept() ends exec() and ask() reads allowed_
        // right after.
        allowed_ = true;
        accept();
    });
    connect(deny_, &QAbstractButton::clicked, this, [this] {
        allowed_ = false;
        reject();
    });

    // Wide enough for a sentence a line, as tall as the texts need at that width.
    setFixedWidth(questionWidth);
    // heightForWidth gives -1 when the layout's height does not depend on its width; the size hint
    // is used then. The texts and buttons must already be in the layout, or the height would be
    // measured without them.
    setFixedHeight(heightForWidth(questionWidth) > 0 ? heightForWidth(questionWidth) : sizeHint().height());
    // With the focus here from the start, a bare Return means Allow.
    allow_->setFocus();
}

void URLQuestion::keyPressEvent(QKeyEvent* event) {
    // Return and Enter answer with the button that has the focus, Allow unless Don't Allow has
    // it; Escape denies, as in any dialog.
    const bool bare = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Enter on the number pad carries the keypad modifier, which is masked out above so that it
    // counts as bare. With Ctrl or Shift held the key goes on to QDialog.
    if (bare && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // click() runs the handlers connected in the constructor, so allowed_ is set the same way
        // as for a mouse click.
        event->accept();
        (focusWidget() == deny_ ? deny_ : allow_)->click();
        return;
    }
    // Escape ends up here and makes QDialog call reject(), which closes the window without passing
    // through the deny button's handler.
    QDialog::keyPressEvent(event);
}

std::unique_ptr<URLQuestion> URLQuestion::make(const QString& title, const QString& message, const QString& informative) {
    auto question = std::make_unique<URLQuestion>(title, message, informative);
    question->setWindowModality(Qt::ApplicationModal);
    // Set before the window is shown, because changing window flags hides a widget that is already
    // visible.
    question->setWindowFlag(Qt::WindowStaysOnTopHint);
    return question;
}

bool URLQuestion::ask(const QString& title, const QString& message, const QString& informative) {
    const auto question = make(title, message, informative);
    // Raising and activating must come before exec(), which does not return until the question has
    // been answered or closed.
    question->show();
    question->raise();
    question->activateWindow();
    question->exec();
    return question->allowed();
}

} // namespace fenro
