#pragma once

#include <QDialog>
#include <QString>

#include <optional>

namespace wendrix {

class InkText;
class PillButton;

// The kit's alert and confirmation as a window of its own: on the kit's backdrop, the message as
// a heading, the informative text under it when there is one, and at the bottom right either
// Cancel and the confirming button or one OK button, the last prominent and the default. Every
// text is plain. Escape and Cancel end it unconfirmed; the confirming button (and Return) ends it
// confirmed. Its window title is the one given, for the window manager's title bar and task list.
// Exactly `windowWidth` wide, as tall as its texts need.
class AlertWindow : public QDialog {
public:
    // A confirmation: Cancel (`cancelText`) and `confirmText`.
    static AlertWindow* confirmation(const QString& title, const QString& message, const std::optional<QString>& informative,
                                     const QString& confirmText, const QString& cancelText, QWidget* parent = nullptr);
    // An alert: one button, `okText`.
    static AlertWindow* alert(const QString& title, const QString& message, const std::optional<QString>& informative,
                              const QString& okText, QWidget* parent = nullptr);

    static constexpr int windowWidth = 420;

    // True only once it ended through its confirming (or only) button.
    bool confirmed() const { return confirmed_; }
    InkText* messageText() const { return message_; }
    // Nothing without informative text.
    InkText* informativeText() const { return informative_; }
    PillButton* confirmButton() const { return confirm_; }
    // Nothing on an alert.
    PillButton* cancelButton() const { return cancel_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    AlertWindow(const QString& title, const QString& message, const std::optional<QString>& informative,
                const QString& confirmText, const std::optional<QString>& cancelText, QWidget* parent);

    void fitHeight();

    bool confirmed_ = false;
    InkText* message_ = nullptr;
    InkText* informative_ = nullptr;
    PillButton* confirm_ = nullptr;
    PillButton* cancel_ = nullptr;
};

} // namespace wendrix
