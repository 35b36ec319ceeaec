#pragma once

#include "platform/KeyLabels.h"
#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"
#include "wendrix/tokens/Color.h"
#include "wendrix/system/HotKeys.h"
#include "wendrix/system/KeyFieldServices.h"
#include "wendrix/keys/Shortcut.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QAbstractButton;

namespace wendrix {

// Records a key combination: a capsule that shows the current shortcut (or "Not set"), starts
// recording when clicked and turns the next key press into a shortcut for the caller. While it
// records every global shortcut of the application is held off (the hot keys' "recording"
// hold), so a combination that is already bound reaches the field instead of its command. The
// field keeps no shortcut of its own: the caller passes the current one and decides what to do
// with a recorded one. At most one field of the process records at a time.
//
// Recording ends with Escape (nothing reported), Delete (none reported), an accepted combination
// (reported), a click on the field or anywhere else, the application leaving the active state,
// the window that was active at the start losing activation, the field being hidden or
// destroyed, or another field starting to record. Main thread only.
class ShortcutField : public QWidget {
public:
    using OnChange = std::function<void(std::optional<Shortcut>)>;

    // What the field asks of the desktop, handed in when it is made.
    using Services = KeyFieldServices;

    ShortcutField(const QString& title, std::optional<Shortcut> shortcut, bool clashes, bool allowAny, OnChange onChange,
                  Services services, QWidget* parent = nullptr);
    ~ShortcutField() override;

    static constexpr int fieldWidth = 176;  // room for Ctrl+Alt+Shift+Super and a key
    static constexpr int fieldHeight = 26;
    static constexpr double padding = 10;

    // Stops the field that records now; empty while none records.
    static std::function<void()>& activeStop();

    QString title() const { return title_; }
    std::optional<Shortcut> shortcut() const { return shortcut_; }
    void setShortcut(std::optional<Shortcut> shortcut);
    bool clashes() const { return clashes_; }
    void setClashes(bool clashes);

    bool recording() const { return recording_; }
    bool refused() const { return refused_; }
    QAbstractButton* clearButton() const { return clear_; }

    void toggleRecording();
    void startRecording();
    void stopRecording();
    // Reports none, as the clear button does.
    void clear();

    // What the label says and how.
    enum class LabelStyle { recording, notSet, shortcut, clashing };
    struct Label {
        QString text;
        LabelStyle style = LabelStyle::notSet;
        friend bool operator==(const Label&, const Label&) = default;
    };
    static Label label(bool recording, bool showsRecording, bool refused, const std::optional<Shortcut>& shortcut, bool clashes,
                       const std::optional<std::string>& typed);
    // The capsule's colours and border width.
    struct CapsuleLook {
        Color fill;
        Color border;
        double borderWidth = 1;
    };
    static CapsuleLook capsule(bool recording, bool clashes, const Accent& accent, Appearance appearance);
    // The stored modifiers of a Qt key event's: Ctrl control, Alt option, Shift shift, Meta (the
    // Super key) command.
    static Shortcut::Modifiers modifiersOf(Qt::KeyboardModifiers modifiers);
    // `font` shrunk to fit `text` into `width`, down to 80 % of its size (the text is cut after).
    static QFont fitted(const QFont& font, const QString& text, double width);
    // The label's font for the style.
    static QFont labelFont(LabelStyle style);

    // The label as it shows now.
    Label currentLabel() const;
    // The accessible value: the recording text, "Not set" or the shortcut.
    QString accessibleValue() const;

    QSize sizeHint() const override { return QSize(fieldWidth, fieldHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finishRecording(bool animated);
    void handleKey(QKeyEvent* event);
    void handleClick(QObject* watched, QMouseEvent* event);
    void follow(bool animated);
    // Holds the registry off (`on`) or lets it go; nothing without one.
    void holdKeys(bool on);

    QString title_;
    std::optional<Shortcut> shortcut_;
    bool clashes_;
    bool allowAny_;
    OnChange onChange_;
    Services services_;
    bool recording_ = false;
    bool refused_ = false;
    bool hover_ = false;
    bool monitoring_ = false;
    bool pressed_ = false;
    QPointer<QWidget> keyWindow_;
    QMetaObject::Connection appState_;
    QAbstractButton* clear_;
    double amount_ = 0;
    std::optional<std::uint64_t> run_;
};

} // namespace wendrix
