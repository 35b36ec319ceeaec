/*
 * A capsule-shaped search field: a painted magnifying glass, a QLineEdit and a clear button in one
 * row. The text belongs to the caller's binding text_; typing, the clear button and Escape write
 * to it and then call follow, which brings the input and the clear button in line. The box filters
 * the input's events, so that arrows, Return and Escape reach key before the line edit sees them.
 * paintEvent compares the binding with the widgets as well, which picks up changes the caller
 * made.
 */
#include "fenro/app/controls/SearchBox.h"

#include "fenro/words/ShortcutsWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/ClearCircleButton.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/windows/FindNotice.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace fenro {

using platform::qt::qstr;

SearchBox::SearchBox(const QString& prompt, wendrix::Binding<QString> text, std::function<bool(int)> move,
                     std::function<bool()> submit, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), move_(std::move(move)), submit_(std::move(submit)) {
    setObjectName(QStringLiteral("searchBox"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(height));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(padding), 0, int(padding), 0);
    row->setSpacing(int(spacing));
    // The glass is painted in this space; a spacer takes no spacing of the row after it.
    row->addSpacing(int(symbolSize + spacing));

    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("searchBox.input"));
    input_->setFrame(false);
    input_->setStyleSheet(QStringLiteral("background: transparent"));
    input_->setPlaceholderText(prompt);
    input_->setAccessibleName(prompt);
    input_->setFont(wendrix::qFont(wendrix::Font::bodyText));
    input_->setText(text_());
    // The input holds the keyboard focus, so its key and focus events must be caught there.
    input_->installEventFilter(this);
    row->addWidget(input_, 1);

    clear_ = new wendrix::ClearCircleButton(this);
    clear_->setObjectName(QStringLiteral("searchBox.clear"));
    const QString clearName = qstr(Words::settingsClearSearch());
    clear_->setAccessibleName(clearName);
    clear_->setToolTip(clearName);
    row->addWidget(clear_);

    // The Find command of the window the box is in gives it the keyboard.
    connect(&wendrix::FindNotice::shared(), &wendrix::FindNotice::posted, this, [this](QWidget* window) {
        // The notice is shared by all windows; each box answers only for its own.
        if (window && window == this->window()) input_->setFocus(Qt::ShortcutFocusReason);
    });

    // textEdited comes from the user's typing and not from setText, so follow can set the text
    // without starting this again.
    connect(input_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        text_.set(typed);
        follow();
    });
    connect(clear_, &QAbstractButton::clicked, this, [this] {
        text_.set(QString());
        follow();
    });
    // Gives the clear button its first state: hidden if the text starts empty.
    follow();
}

bool SearchBox::focused() const { return input_->hasFocus(); }

QSize SearchBox::sizeHint() const { return QSize(200, int(height)); }

void SearchBox::follow() {
    const QString text = text_();
    // setText moves the cursor to the end and drops the undo history, so it is skipped when the
    // text already agrees, as it mostly does while typing.
    if (input_->text() != text) input_->setText(text);
    clear_->setVisible(!text.isEmpty());
    update();
}

void SearchBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The box asks for the keyboard on its first showing only; later ones leave the focus where it
    // is.
    if (focusAsked_) return;
    focusAsked_ = true;
    // Put off until the event loop runs again, when the showing is done. The QPointer covers an
    // input deleted in between.
    QTimer::singleShot(0, this, [input = QPointer<QLineEdit>(input_)] {
        if (input) input->setFocus(Qt::OtherFocusReason);
    });
}

// Whether the box uses the key; keys it does not use go on to the input and its parents.
bool SearchBox::key(int key) {
    switch (key) {
    case Qt::Key_Escape:
        // Escape works in two steps: with "tab" typed, the first press clears the text, and the
        // second finds it empty and is left to the window.
        if (text_().isEmpty()) return false;
        text_.set(QString());
        follow();
        return true;
    case Qt::Key_Down:
        // Without a callback, or when it returns false, the key counts as unused and goes on to
        // the input.
        return move_ && move_(+1);
    case Qt::Key_Up:
        return move_ && move_(-1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return submit_ && submit_();
    default:
        return false;
    }
}

bool SearchBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* press = static_cast<QKeyEvent*>(event);
            // Combinations with these modifiers stay with the input, such as Shift with an arrow.
            // The keypad flag is left out on purpose of the test, so Enter on the keypad still
            // submits.
            constexpr auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
            if (!(press->modifiers() & held) && key(press->key())) {
                press->accept();
                return true;
            }
            // Escape the box does not use goes straight to the window, past the input.
            if (press->key() == Qt::Key_Escape) {
                // True keeps the event from the input, while ignore makes Qt offer it to the
                // parent widgets next.
                press->ignore();
                return true;
            }
            break;
        }
        case QEvent::ShortcutOverride: {
            // The input would take Escape for itself; the box decides instead.
            auto* press = static_cast<QKeyEvent*>(event);
            // Accepting the override has Qt deliver Escape as an ordinary key press, which the
            // case above handles, and not as a shortcut.
            if (press->key() == Qt::Key_Escape) press->accept();
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The ring is painted by the box but depends on the input's focus, so the box must
            // repaint when that changes.
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchBox::paintEvent(QPaintEvent*) {
    const wendrix::Appearance look = wendrix::ViewEnvironment::appearance(this);
    // The caller changed its text since the last paint.
    if (input_->text() != text_() || clear_->isHidden() != text_().isEmpty()) follow();
    // The input draws its own text, so it is given the ink for the current appearance here.
    wendrix::inkInput(*input_, look);
    const QColor hint = wendrix::qColor(wendrix::Ink::tertiary(), look);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    const double radius = bounds.height() / 2;
    painter.fillPath(wendrix::Painting::capsule(bounds), wendrix::qColor(wendrix::Surface::fill(), look));
    const bool on = focused();
    const QColor ring = on ? wendrix::qColor(wendrix::ViewEnvironment::accent(this).top.in(look).withOpacity(0.8))
                           : wendrix::qColor(wendrix::Surface::stroke(), look);
    wendrix::Painting::strokeInside(painter, bounds, radius, ring, ringWidth(on));
    // Sits in the space the constructor reserved ahead of the input, so padding and symbolSize
    // must be the same in both places.
    const QRectF glass(padding, (bounds.height() - symbolSize) / 2, symbolSize, symbolSize);
    wendrix::SymbolPainter::paint(painter, "magnifyingglass", glass, hint, wendrix::FontWeight::semibold);
}

} // namespace fenro
