#include "wendrix/views/controls/FindField.h"

#include "wendrix/views/windows/FindNotice.h"
#include "wendrix/views/controls/GlassField.h"
#include "wendrix/views/windows/WindowReader.h"
#include "wendrix/views/windows/StandardCommands.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace wendrix {

FindField::FindField(const QString& prompt, Binding<QString> text, std::optional<Binding<bool>> list, std::optional<Binding<bool>> focus,
                     QWidget* parent)
    : QWidget(parent), text_(text), list_(std::move(list)), focus_(std::move(focus)), home_(std::make_shared<WindowHome>()) {
    setObjectName(QStringLiteral("findField"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The reader lies behind the box and takes no clicks.
    reader_ = new WindowReader(home_, this);
    const Binding<bool> flag = focus_ ? *focus_ : Binding<bool>::over(focused_);
    field_ = new GlassField(prompt, std::move(text), std::string("magnifyingglass"), GlassField::Kind::plain, flag, [] {}, std::nullopt, this);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(field_);
    reader_->lower();
    field_->input()->installEventFilter(this);

    // The platform's Find keys, while this box's window handles them; where every window has the
    // standard commands, their Find command brings the request below.
    if (!StandardCommands::inEveryWindow()) {
        findKeys_ = new QShortcut(QKeySequence::Find, this);
        findKeys_->setContext(Qt::WindowShortcut);
        connect(findKeys_, &QShortcut::activated, this, [this] { setFocused(true); });
    }
    // The find request obeyed only when it names the window this box is in.
    connect(&FindNotice::shared(), &FindNotice::posted, this, [this](QWidget* window) {
        if (window && home_->window() && window == home_->window()) setFocused(true);
    });
}

QSize FindField::sizeHint() const { return field_->sizeHint(); }

bool FindField::focused() const { return focus_ ? (*focus_)() : focused_; }

void FindField::setFocused(bool on) {
    if (focus_) focus_->set(on);
    else focused_ = on;
    // The field follows the flag at once, not only at its next paint.
    QLineEdit* input = field_->input();
    if (on && !input->hasFocus()) input->setFocus(Qt::ShortcutFocusReason);
    if (!on && input->hasFocus()) input->clearFocus();
    field_->update();
}

void FindField::leave() {
    setFocused(false);
    if (list_) list_->set(true);
}

bool FindField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_->input() || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    if (key->key() == Qt::Key_Escape) {
        if (!text_().isEmpty()) {
            text_.set(QString());
            field_->input()->setText(QString());
            field_->update();
        } else {
            leave();
        }
        return true;
    }
    if (key->key() == Qt::Key_Down && list_) {
        leave();
        return true;
    }
    return false;
}

} // namespace wendrix
