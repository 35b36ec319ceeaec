#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace wendrix {
class InkText;
class PillButton;
} // namespace wendrix

namespace fenro {

// The question before a fenro:// request is carried out, in Fenro's own window: its icon beside
// the question and what the address asks for (both plain text, whatever they hold), over the
// buttons "Don't Allow" and "Allow". Allow is the default button (Return), Escape and the close
// button deny. The window is titled with the program's display name, which the window manager
// shows in its title bar and task list.
class URLQuestion : public QDialog {
public:
    // Object name "urlQuestion"; its parts "urlQuestion.icon", "urlQuestion.message",
    // "urlQuestion.detail", and the buttons "allow" and "deny".
    URLQuestion(const QString& title, const QString& message, const QString& informative, QWidget* parent = nullptr);

    static constexpr int questionWidth = 440;

    wendrix::InkText* message() const { return message_; }
    wendrix::InkText* detail() const { return detail_; }
    wendrix::PillButton* allowButton() const { return allow_; }
    wendrix::PillButton* denyButton() const { return deny_; }
    // True once Allow was chosen.
    bool allowed() const { return allowed_; }

    // The question, not yet shown.
    static std::unique_ptr<URLQuestion> make(const QString& title, const QString& message, const QString& informative);
    // Shows it modally over every window; true only when Allow was chosen.
    static bool ask(const QString& title, const QString& message, const QString& informative);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    wendrix::InkText* message_;
    wendrix::InkText* detail_;
    wendrix::PillButton* allow_;
    wendrix::PillButton* deny_;
    bool allowed_ = false;
};

} // namespace fenro
