#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "wendrix/views/windows/StandardCommands.h"

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QMouseEvent;

namespace wendrix {

// One window of the application with its content: a top-level widget framed by the window
// manager (its title shows in the title bar and task lists), made on the first show and reused
// after every close, never deleted on close. Each show after a close builds fresh content; a
// show while it is open only changes the title and brings it forward. The host can ask before
// the user closes the window, tells its owner when the window closed, can close on Escape, and
// when not resizable keeps a fixed width and makes its height follow its content within the
// screen. A press and drag on the content's empty background moves the window.
class GlassWindow : public QObject {
public:
    // Builds the content for the window; the window takes it.
    using Content = std::function<QWidget*(QWidget& window)>;
    // The closing question: true lets the window close.
    using Ask = std::function<bool(QWidget& window)>;

    GlassWindow(bool resizable, bool closesOnEscape);
    ~GlassWindow() override;

    // Shows the window. A given `onClose` or `ask` replaces the stored one; a missing one leaves
    // it. `width` and `height` (the content's size) count only when the window is first made,
    // centred on the primary screen. A window that does not resize shows at the height its new
    // content asks for from its first frame: the content is laid out before the window maps.
    void show(const QString& title, std::function<void()> onClose, Ask ask, const Content& content, int width, int height);
    // Closes the window without asking; nothing without a window.
    void close();

    // Whether a plain Escape closes the window from now on.
    void setClosesOnEscape(bool closes);
    // Whether the next shows leave the keyboard with the window in front: the window maps
    // without asking to be activated and is not raised over it (the window manager is told the
    // user has not acted on it yet). True at first.
    void setTakesKeyboard(bool takes);

    QWidget* window() const;
    bool isVisible() const;
    bool resizable() const { return resizable_; }
    // The hosted content, or none after a close.
    QWidget* content() const { return content_; }

    // The outer frame a fixed-size window takes for content `contentHeight` high: the title bar
    // and borders (`frameExtra`, outer height less inner height) count against the visible
    // height of the window's screen; the top edge stays where it was, pulled inside the visible
    // frame. None when the frame is within half a pixel of it already or the height is not
    // above 0.
    static std::optional<QRectF> fittedFrame(const QRectF& outerFrame, double frameExtra, double contentHeight,
                                             const std::optional<QRectF>& visibleFrame);

    // The standard commands (Settings…, Quit, Find, Close) the window answers, put on it when it
    // is made (or now, when it exists). Set before the first show.
    void setCommands(StandardCommands commands);

    // Runs the height fit now (the window runs it on every layout request of its content): the
    // content's preferred height, held within its own least and greatest heights.
    void fitHeight();

    // Escape with no modifier held: the key that closes a window that closes on Escape.
    static bool isPlainEscape(const QKeyEvent& event);
    // A left press on a window's empty background starts a system move of the window; true when
    // the window manager took it (the press is then accepted).
    static bool moveByBackground(QWidget& window, QMouseEvent& event);

private:
    class Window;
    friend class Window;

    void willClose();
    // The content's preferred height at the window's width, within its own least and greatest.
    int wantedHeight() const;

    bool resizable_;
    bool closesOnEscape_;
    std::unique_ptr<Window> window_;
    QPointer<QWidget> content_;
    bool hosted_ = false;
    std::function<void()> onClose_;
    Ask ask_;
    std::optional<StandardCommands> commands_;
    bool closingWithoutAsking_ = false;
    bool takesKeyboard_ = true;
};

} // namespace wendrix
