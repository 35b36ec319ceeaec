/*
 * Wraps a line edit in a painted box with an optional symbol, a clear button and a focus ring. The
 * caller's bindings hold the truth: typing and clearing write to the text binding, then follow()
 * reads it back and corrects the widgets. Focus runs both ways, from the input through the event
 * filter to the binding, and from the binding through follow() to the input. Painting compares the
 * widgets with the bindings and calls follow() when they differ.
 */
#include "wendrix/views/controls/GlassField.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/ClearCircleButton.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace wendrix {

namespace {

constexpr double radius = 8;
constexpr double symbolSize = 13;

} // namespace

GlassField::GlassField(const QString& prompt, Binding<QString> text, std::optional<std::string> symbol, Kind kind,
                       std::optional<Binding<bool>> focus, std::function<void()> onSubmit, std::optional<QString> label,
                       QWidget* parent)
    : QWidget(parent), text_(std::move(text)), symbol_(std::move(symbol)), focus_(std::move(focus)), onSubmit_(std::move(onSubmit)) {
    setObjectName(QStringLiteral("glassField"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(int(minHeight));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(padding), 0, int(padding), 0);
    row->setSpacing(8);
    // The symbol is painted in this space, out of sight of assistive technologies.
    // A spacer takes no spacing of the row after it: the gap is added to it.
    if (symbol_) row->addSpacing(int(symbolSize) + row->spacing());

    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("glassField.input"));
    input_->setFrame(false);
    input_->setStyleSheet(QStringLiteral("background: transparent"));
    input_->setPlaceholderText(prompt);
    input_->setAccessibleName(label.value_or(prompt));
    QFont font = qFont(Font::bodyText);
    if (kind == Kind::monospaced) {
        // The size is read before the font is replaced, since the new QFont does not carry it
        // over.
        const double size = font.pointSizeF();
        font = QFont(QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::Monospace);
        font.setPointSizeF(size);
    }
    input_->setFont(font);
    if (kind == Kind::secure) input_->setEchoMode(QLineEdit::Password);
    input_->setText(text_());
    input_->installEventFilter(this);
    row->addWidget(input_, 1);

    clear_ = new ClearCircleButton(this);
    clear_->setObjectName(QStringLiteral("glassField.clear"));
    row->addWidget(clear_);

    // textEdited fires for the user's edits but not for setText, so the corrections made by
    // follow() do not come back here as typing.
    connect(input_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        text_.set(typed);
        follow();
    });
    connect(input_, &QLineEdit::returnPressed, this, [this] {
        if (onSubmit_) onSubmit_();
    });
    connect(clear_, &QAbstractButton::clicked, this, [this] {
        text_.set(QString());
        follow();
    });
    follow();
}

// With a focus binding the caller's value decides, even if the input has not caught up yet.
bool GlassField::focused() const { return focus_ ? (*focus_)() : input_->hasFocus(); }

QSize GlassField::sizeHint() const { return QSize(200, int(minHeight)); }

// Brings the input, the clear button and the input's focus in line with the caller's values.
void GlassField::follow() {
    const QString text = text_();
    // The binding may have changed or refused what was typed, so its value is shown. An equal text
    // is left alone because setText moves the cursor to the end.
    if (input_->text() != text) input_->setText(text);
    clear_->setVisible(!text.isEmpty());
    if (focus_) {
        const bool wanted = (*focus_)();
        // Both calls send focus events through eventFilter, which writes to the binding the value
        // it already holds. The hasFocus checks keep a settled focus from being requested again.
        if (wanted && !input_->hasFocus()) input_->setFocus();
        if (!wanted && input_->hasFocus()) input_->clearFocus();
    }
    update();
}

bool GlassField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (focus_) focus_->set(event->type() == QEvent::FocusIn);
        update();
    }
    // The focus event is observed, not consumed: the input still needs it for its cursor and
    // selection.
    return QWidget::eventFilter(watched, event);
}

void GlassField::paintEvent(QPaintEvent*) {
    const Appearance look = ViewEnvironment::appearance(this);
    // Values the caller changed since the last paint.
    const bool focusMoved = focus_ && (*focus_)() != input_->hasFocus();
    // The clear button should be hidden exactly when the text is empty. isHidden tells whether the
    // button itself was hidden, so a hidden parent does not count as a difference. Without these
    // tests, follow() would call update() on each paint and the field would never stop repainting.
    if (focusMoved || input_->text() != text_() || clear_->isHidden() != text_().isEmpty()) follow();
    inkInput(*input_, look);
    const QColor hint = qColor(Ink::tertiary(), look);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    painter.fillPath(Painting::roundedRect(bounds, radius), qColor(Surface::fill(), look));
    const bool on = focused();
    const QColor ring = on ? qColor(ViewEnvironment::accent(this).top.in(look).withOpacity(0.8)) : qColor(Surface::stroke(), look);
    Painting::strokeInside(painter, bounds, radius, ring, ringWidth(on));
    if (symbol_) {
        // This box fills the space reserved in the constructor: 13 for the symbol, then 8 of gap,
        // so the input starts 21 after the padding.
        const QRectF box(padding, (bounds.height() - symbolSize) / 2, symbolSize, symbolSize);
        SymbolPainter::paint(painter, *symbol_, box, hint, FontWeight::medium);
    }
}

} // namespace wendrix
