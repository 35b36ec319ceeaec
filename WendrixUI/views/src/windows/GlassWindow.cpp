#include "wendrix/views/windows/GlassWindow.h"

#include "wendrix/identity/TestHost.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wendrix {

// The platform window: asks the host before a user close, closes on a plain Escape when told to,
// moves on a drag of its background and runs the height fit on layout requests.
class GlassWindow::Window : public QWidget {
public:
    explicit Window(GlassWindow& host) : host_(&host) {}

    bool closesOnEscape = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (host_ && !host_->closingWithoutAsking_ && host_->ask_ && !host_->ask_(*this)) {
            event->ignore();
            return;
        }
        event->accept();
        if (host_) host_->willClose();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (closesOnEscape && isPlainEscape(*event)) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (!moveByBackground(*this, *event)) QWidget::mousePressEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override {
        if (host_ && host_->content_) host_->content_->setGeometry(rect());
        QWidget::resizeEvent(event);
    }

    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest && host_) host_->fitHeight();
        return handled;
    }

private:
    QPointer<GlassWindow> host_;
};

namespace {

// Gives `widget` and everything shown in it the geometry their layouts make at the sizes they have
// now, as a show does, while the window is still hidden (no resize reaches a hidden widget by
// itself): what measures itself by its laid-out width (a wrapped text, a scrolled page) then
// measures at the width it will show at.
void layOutHidden(QWidget& widget) {
    if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resized(widget.size(), QSize());
        QCoreApplication::sendEvent(&widget, &resized);
    }
    if (QLayout* layout = widget.layout()) layout->activate();
    for (QObject* child : widget.children())
        if (auto* inside = qobject_cast<QWidget*>(child); inside && !inside->isWindow() && !inside->isHidden()) layOutHidden(*inside);
}

// Runs the layout requests posted to `window` and what it holds, the innermost first, so that a
// part that took another height is measured again by what holds it.
void runLayoutRequests(QWidget& window) {
    // Held by guarded pointers: a part may take another away as it lays out.
    std::vector<QPointer<QWidget>> inside;
    for (QWidget* w : window.findChildren<QWidget*>()) inside.emplace_back(w);
    for (auto it = inside.rbegin(); it != inside.rend(); ++it)
        if (*it) QCoreApplication::sendPostedEvents(*it, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(&window, QEvent::LayoutRequest);
}

} // namespace

GlassWindow::GlassWindow(bool resizable, bool closesOnEscape) : resizable_(resizable), closesOnEscape_(closesOnEscape) {}

GlassWindow::~GlassWindow() = default;

bool GlassWindow::isPlainEscape(const QKeyEvent& event) {
    constexpr auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return event.key() == Qt::Key_Escape && !(event.modifiers() & held);
}

bool GlassWindow::moveByBackground(QWidget& window, QMouseEvent& event) {
    QWindow* handle = window.windowHandle();
    if (event.button() != Qt::LeftButton || !handle || !handle->startSystemMove()) return false;
    event.accept();
    return true;
}

QWidget* GlassWindow::window() const { return window_.get(); }

void GlassWindow::setClosesOnEscape(bool closes) {
    closesOnEscape_ = closes;
    if (window_) window_->closesOnEscape = closes;
}

bool GlassWindow::isVisible() const { return window_ && window_->isVisible(); }

void GlassWindow::show(const QString& title, std::function<void()> onClose, Ask ask, const Content& content, int width,
                       int height) {
    if (onClose) onClose_ = std::move(onClose);
    if (ask) ask_ = std::move(ask);
    if (!window_) {
        window_ = std::make_unique<Window>(*this);
        window_->closesOnEscape = closesOnEscape_;
        if (commands_) commands_->install(*window_);
        window_->resize(width, height);
        if (!resizable_) window_->setFixedSize(width, height);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            window_->move(area.center() - QPoint(width / 2, height / 2));
        }
    }
    if (hosted_) {
        window_->setWindowTitle(title);
    } else {
        hosted_ = true;
        QWidget* built = content ? content(*window_) : nullptr;
        if (!built) built = new QWidget;
        built->setParent(window_.get());
        built->setGeometry(window_->rect());
        built->show();
        content_ = built;
        window_->setWindowTitle(title);
    }
    // A closed window maps at the height its new content asks for, never for a moment at the one
    // it closed with (or the first guess): the content is polished and measured before the show.
    if (!resizable_ && !window_->isVisible()) {
        window_->ensurePolished();
        // A part that measured itself again changes what holds it: passes until the height asked
        // for stays (two where a scrolled page measures by its width, one more for safety).
        for (int pass = 0; pass < 3; ++pass) {
            const int before = wantedHeight();
            layOutHidden(*window_);
            runLayoutRequests(*window_);
            if (wantedHeight() == before) break;
        }
        fitHeight();
    }
    // A window not shown yet maps as asked; one shown already is only brought forward when it may
    // take the keyboard.
    if (!window_->isVisible()) window_->setAttribute(Qt::WA_ShowWithoutActivating, !takesKeyboard_);
    window_->show();
    if (!TestHost::isActive && takesKeyboard_) {
        window_->raise();
        window_->activateWindow();
    }
    fitHeight();
}

void GlassWindow::setTakesKeyboard(bool takes) { takesKeyboard_ = takes; }

void GlassWindow::setCommands(StandardCommands commands) {
    commands_ = std::move(commands);
    if (window_) commands_->install(*window_);
}

void GlassWindow::close() {
    if (!window_) return;
    closingWithoutAsking_ = true;
    window_->close();
    closingWithoutAsking_ = false;
}

void GlassWindow::willClose() {
    if (content_) {
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
        content_ = nullptr;
    }
    hosted_ = false;
    auto closed = std::move(onClose_);
    onClose_ = nullptr;
    if (closed) closed();
}

std::optional<QRectF> GlassWindow::fittedFrame(const QRectF& outerFrame, double frameExtra, double contentHeight,
                                               const std::optional<QRectF>& visibleFrame) {
    if (!(contentHeight > 0)) return std::nullopt;
    double target = std::ceil(contentHeight) + frameExtra;
    if (visibleFrame) target = std::min(visibleFrame->height(), target);
    if (std::abs(outerFrame.height() - target) <= 0.5) return std::nullopt;
    double top = outerFrame.top();
    if (visibleFrame) {
        top = std::min(top, visibleFrame->top() + visibleFrame->height() - target);
        top = std::max(top, visibleFrame->top());
    }
    return QRectF(outerFrame.left(), top, outerFrame.width(), target);
}

int GlassWindow::wantedHeight() const {
    const int width = window_->width();
    const int preferred = content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
    // Content of a fixed height is never cut to a shorter preferred one.
    return std::clamp(preferred, content_->minimumHeight(), std::max(content_->minimumHeight(), content_->maximumHeight()));
}

void GlassWindow::fitHeight() {
    if (resizable_ || !window_ || !content_) return;
    const int wanted = wantedHeight();
    const QRect outer = window_->frameGeometry();
    const double extra = outer.height() - window_->height();
    const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    std::optional<QRectF> visible;
    if (screen) visible = QRectF(screen->availableGeometry());
    const auto frame = fittedFrame(QRectF(outer), extra, wanted, visible);
    if (!frame) return;
    const int inner = static_cast<int>(std::lround(frame->height() - extra));
    window_->setFixedHeight(inner);
    window_->move(outer.left(), static_cast<int>(std::lround(frame->top())));
}

} // namespace wendrix
